"""The description of the demo levels that scripts/make-demo-levels.py writes."""

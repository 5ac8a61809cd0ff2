"""Validates level files against the level schema: validate_schema.py SCHEMA FILE...
The schema itself tells a scene file from a template file. Prints the most telling error of
each invalid file, with its place, and exits 1 when any is invalid."""
import json
import sys

import jsonschema

with open(sys.argv[1]) as f:
    schema = json.load(f)
jsonschema.Draft202012Validator.check_schema(schema)
validator = jsonschema.Draft202012Validator(schema)
failed = 0
for path in sys.argv[2:]:
    with open(path) as f:
        document = json.load(f)
    error = jsonschema.exceptions.best_match(validator.iter_errors(document))
    if error is not None:
        failed += 1
        print(f"{path} at /{'/'.join(map(str, error.absolute_path))}: {error.message}")
sys.exit(1 if failed else 0)

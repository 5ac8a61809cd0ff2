"""Validates level files against the level schema: validate_schema.py SCHEMA FILE...
Prints one line per invalid file and exits 1 when any is invalid."""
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
    errors = sorted(validator.iter_errors(document), key=lambda e: list(e.absolute_path))
    if errors:
        failed += 1
        print(f"{path}: {errors[0].message} at /{'/'.join(map(str, errors[0].absolute_path))}")
sys.exit(1 if failed else 0)

"""Validates level files against the level schema: validate_schema.py SCHEMA FILE...
A *.template.json file is checked as a template file, any other as a scene file. Prints the
most telling error of each invalid file and exits 1 when any is invalid."""
import json
import sys

import jsonschema

with open(sys.argv[1]) as f:
    schema = json.load(f)
jsonschema.Draft202012Validator.check_schema(schema)


def validator_for(definition):
    return jsonschema.Draft202012Validator({"$ref": "#/$defs/" + definition, "$defs": schema["$defs"]})


validators = {"scene": validator_for("sceneFile"), "template": validator_for("templateFile")}
failed = 0
for path in sys.argv[2:]:
    with open(path) as f:
        document = json.load(f)
    kind = "template" if path.endswith(".template.json") else "scene"
    error = jsonschema.exceptions.best_match(validators[kind].iter_errors(document))
    if error is not None:
        failed += 1
        print(f"{path} at /{'/'.join(map(str, error.absolute_path))}: {error.message}")
sys.exit(1 if failed else 0)

#!/usr/bin/env python3
"""Validates the tool's JSON on standard input against a JSON Schema file.

Usage: validate-json.py SCHEMA --document | --lines
Exits 0 when valid, 1 (with each error on standard output) when not, 2 when the schema itself is
not a valid JSON Schema.
"""
import json
import sys

import jsonschema


def main():
    schema_path, mode = sys.argv[1], sys.argv[2]
    with open(schema_path, encoding="utf-8") as f:
        schema = json.load(f)
    validator_class = jsonschema.validators.validator_for(schema)
    try:
        validator_class.check_schema(schema)
    except jsonschema.exceptions.SchemaError as error:
        print("schema: %s" % error.message)
        return 2
    validator = validator_class(schema)
    text = sys.stdin.read()
    documents = [json.loads(line) for line in text.splitlines()] if mode == "--lines" else [json.loads(text)]
    errors = 0
    for number, document in enumerate(documents, 1):
        for error in validator.iter_errors(document):
            errors += 1
            where = "/".join(str(part) for part in error.absolute_path)
            print("document %d, at /%s: %s" % (number, where, error.message))
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())

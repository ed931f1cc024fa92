#!/usr/bin/env python3
"""Fails when a key of the tool's JSON Schemas is not documented in its man page.

Usage: manpage-json-keys.py MANPAGE SCHEMA...
The man page is the tool's manual, the schemas say exactly what the tool prints: every property
a schema names, at any depth, must stand in the page as a bold word (\\fBkey\\fR, or .B/.BR key).
"""

import json
import re
import sys


def property_names(node):
    names = set()
    if isinstance(node, dict):
        for name, value in node.get("properties", {}).items():
            names.add(name)
            names |= property_names(value)
        for key, value in node.items():
            if key != "properties":
                names |= property_names(value)
    elif isinstance(node, list):
        for value in node:
            names |= property_names(value)
    return names


def bold_words(roff):
    words = set(re.findall(r"\\fB([A-Za-z]+)\\fR", roff))
    for line in roff.split("\n"):
        if line.startswith((".B ", ".BR ")):
            words |= set(re.findall(r"[A-Za-z]+", re.sub(r'"[^"]*"', "", line.split(" ", 1)[1])))
    return words


def main():
    roff = open(sys.argv[1], encoding="utf-8").read()
    documented = bold_words(roff)
    missing = []
    for schema_path in sys.argv[2:]:
        with open(schema_path, encoding="utf-8") as schema:
            for name in sorted(property_names(json.load(schema))):
                if name not in documented:
                    missing.append("%s: %s" % (schema_path, name))
    if missing:
        sys.exit("keys of the JSON output that the man page does not document:\n" + "\n".join(missing))
    print("every key of %d schemas is documented" % (len(sys.argv) - 2))


if __name__ == "__main__":
    main()

#!/usr/bin/env bash
# Builds the API reference from the comments of the public headers (docs/Doxyfile), with the
# tool's man page beside it as HTML, into OUTPUT_DIR/html. A warning of either fails it.
# Exits with 77 when doxygen or mandoc is missing (make docs installs them).
# Usage: scripts/api-reference.sh OUTPUT_DIR
set -euo pipefail
output=$(realpath -m "$1")
cd "$(dirname "$0")/.."

for program in doxygen mandoc; do
    if ! command -v "$program" > /dev/null; then
        echo "$program is missing: make docs installs it" >&2
        exit 77
    fi
done

version=$(sed -n 's/^project(Orvane VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
rm -rf "$output/html"
mkdir -p "$output"
{ cat docs/Doxyfile; echo "OUTPUT_DIRECTORY = $output"; echo "PROJECT_NUMBER = $version"; } | doxygen -
mandoc -Thtml -Wwarning,stop tools/orvane.1 > "$output/html/orvane.1.html"

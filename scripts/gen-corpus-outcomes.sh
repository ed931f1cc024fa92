#!/bin/sh
# Writes tests/corpus/expected-outcomes.tsv from what the library makes of every file of the
# shared corpus now. Review the difference (git diff) before committing it.
#   scripts/gen-corpus-outcomes.sh [BUILD_DIR]     (default: build)
set -e
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
cmake --build "$build" --target tst_corpussweep
"$build/tests/corpus/tst_corpussweep" --write "$top/tests/corpus/expected-outcomes.tsv"

#!/usr/bin/env bash
# Says when the corpus suites were skipped for want of the corpus folder, so that a green run
# without it is not taken for one that read the real-world feeds.
# Usage: scripts/corpus-note.sh BUILD_DIR
set -euo pipefail
corpus=$(sed -n 's/^ORVANE_CORPUS_DIR:PATH=//p' "$1/CMakeCache.txt")
if [ ! -d "$corpus" ]; then
    echo "Note: the corpus suites were skipped: $corpus is absent." \
         "Point ORVANE_CORPUS_DIR at the feed corpus (make check ORVANE_CORPUS_DIR=DIR) to run them."
fi

#!/usr/bin/env bash
# Runs the corpus check on the bench's prose (Debian's Turkish messages),
# with Starlang's list of misspellings and dictionary beside it as judges.
set -euo pipefail
check=$1 source=$2
tmp=$(mktemp)
trap 'rm -f "$tmp"' EXIT
"$source/bench/turkish-text" > "$tmp"
"$check" "$tmp" "$source/data/starlang/turkish_misspellings.txt" "$source/data/starlang/turkish_dictionary.txt"

#!/usr/bin/env bash
# The vowel facts the lexicon's build reads, as the rules give them, worked
# out by hand: after each vowel, the narrow vowel of a suffix's I, and the
# vowels that break the major or the minor rule after it.
set -euo pipefail
tool=$1 expected=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$tool" "$tmp/table"
iconv -f WINDOWS-1254 -t UTF-8 "$tmp/table" | diff -u "$expected" -

#!/usr/bin/env bash
# The lexicon's generator refuses data that its tables cannot hold, rather
# than writing tables that read wrong: here a suffix longer than the suffix
# reader takes.
set -euo pipefail
generator=$1 data=$2 vowels=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp -r "$data" "$tmp/data"
printf 'TEST_UZUN\tlerimizden\n' >> "$tmp/data/nuve/suffixes.tsv"
if /usr/bin/python3 "$generator" "$tmp/data" "$vowels" "$tmp/out.cpp" 2> "$tmp/err"; then
  echo "the generator wrote tables for a 10-byte suffix"; exit 1
fi
grep -q "longest suffix: 10, past 8" "$tmp/err" || { cat "$tmp/err"; exit 1; }
[ ! -e "$tmp/out.cpp" ] || { echo "a table was written all the same"; exit 1; }

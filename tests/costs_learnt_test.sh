#!/usr/bin/env bash
# data/grammar/costs.tsv is what data/make-costs.py learns from Starlang's
# misspellings, so the table is never edited by hand; and what the script
# learns never depends on the lines it holds out (every 5th): with those
# changed, it learns the same.
set -euo pipefail
source=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
/usr/bin/python3 "$source/data/make-costs.py" "$source/data" "$tmp/costs.tsv" 2>/dev/null
diff -u "$source/data/grammar/costs.tsv" "$tmp/costs.tsv"
mkdir -p "$tmp/data/starlang"
awk 'NR % 5 == 0 { print "ıııııı eeeeee"; next } { print }' "$source/data/starlang/turkish_misspellings.txt" \
  > "$tmp/data/starlang/turkish_misspellings.txt"
/usr/bin/python3 "$source/data/make-costs.py" "$tmp/data" "$tmp/changed.tsv" 2>/dev/null
diff -u "$tmp/costs.tsv" "$tmp/changed.tsv"
# And the changed lines do change it when they are learnt on: the check can fail.
awk 'NR % 5 == 1 { print "ıııııı eeeeee"; next } { print }' "$source/data/starlang/turkish_misspellings.txt" \
  > "$tmp/data/starlang/turkish_misspellings.txt"
/usr/bin/python3 "$source/data/make-costs.py" "$tmp/data" "$tmp/learnt.tsv" 2>/dev/null
! cmp -s "$tmp/costs.tsv" "$tmp/learnt.tsv"

#!/usr/bin/env bash
# The options that --help lists, those the man page describes and those the
# bash completion offers are the same.
set -euo pipefail
binary=$1 manpage=$2 completion=$3

# --help: the option lines of its tables begin with spaces and a dash.
from_help=$("$binary" --help | grep -E '^ +-' | grep -oE -- '(^| )--?[A-Za-z][A-Za-z-]*' | tr -d ' ' | LC_ALL=C sort -u)
# The man page: the tag lines (.B/.BR/.BI) after each .TP of OPTIONS.
from_man=$(sed -n '/^\.SH OPTIONS/,/^\.SH /p' "$manpage" | grep -A1 '^\.TP' | grep -E '^\.B' |
  sed 's/\\-/-/g' | grep -oE -- '(^| |")--?[A-Za-z][A-Za-z-]*' | tr -d ' "' | LC_ALL=C sort -u)
# The completion: the words it offers for a dash.
from_completion=$(perl -0ne "print \$1 if /compgen -W '(-w[^']*)'/s" "$completion" | tr -s ' \n' '\n\n' |
  grep -E -- '^-' | LC_ALL=C sort -u)

status=0
if [ "$from_help" != "$from_man" ]; then
  echo "--help and the man page differ:"; diff <(echo "$from_help") <(echo "$from_man") || true; status=1
fi
if [ "$from_help" != "$from_completion" ]; then
  echo "--help and the completion differ:"; diff <(echo "$from_help") <(echo "$from_completion") || true; status=1
fi
[ "$status" -eq 0 ] && echo "options agree: $(echo "$from_help" | tr '\n' ' ')"
exit "$status"

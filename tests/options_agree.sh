#!/usr/bin/env bash
# The options that --help lists, those the man page describes and those the
# bash completion offers are the same, and take the same values: --help and
# the man page name the same value (--file FILE, --rule RULE), and the
# completion completes a value after exactly the options that take one.
set -euo pipefail
binary=$1 manpage=$2 completion=$3

# Each option as --long, or --long VALUE; short options alone.
spec_words() {
  awk '{
    for (i = 1; i <= NF; i++) {
      if ($i ~ /^--[A-Za-z]/) { v = ($(i+1) ~ /^[A-Z]+$/) ? " " $(i+1) : ""; print $i v }
      else if ($i ~ /^-[A-Za-z]$/) print $i
    }
  }'
}

# --help: the option lines of its tables begin with spaces and a dash; the
# option and its value stand before the first gap of two spaces.
from_help=$("$binary" --help | grep -E '^ +-' | sed -E 's/^ +//; s/  .*//; s/,/ /g' | spec_words | LC_ALL=C sort -u)
# The man page: the tag lines (.B/.BR/.BI) after each .TP of OPTIONS.
from_man=$(sed -n '/^\.SH OPTIONS/,/^\.SH /p' "$manpage" | grep -A1 '^\.TP' | grep -E '^\.B' |
  sed -E 's/^\.B[IR]? //; s/\\-/-/g; s/\\f[IRB]//g; s/"//g; s/,/ /g' | spec_words | LC_ALL=C sort -u)
# The completion: the words it offers for a dash, and the options after
# which it completes a value.
from_completion=$(perl -0ne "print \$1 if /compgen -W '(-w[^']*)'/s" "$completion" | tr -s ' \n' '\n\n' |
  grep -E -- '^-' | LC_ALL=C sort -u)
valued_completion=$(sed -n '/case \$prev in/,/esac/p' "$completion" |
  perl -ne 'print "$1\n" if /^\s+((?:-[-A-Za-z]+(?: \| )?)+)\)/' |
  tr -s ' |' '\n\n' | grep -E -- '^--' | LC_ALL=C sort -u)
valued_help=$(echo "$from_help" | grep ' ' | cut -d' ' -f1 | LC_ALL=C sort -u)

names() { cut -d' ' -f1 | LC_ALL=C sort -u; }
status=0
if [ "$from_help" != "$from_man" ]; then
  echo "--help and the man page differ:"; diff <(echo "$from_help") <(echo "$from_man") || true; status=1
fi
if [ "$(echo "$from_help" | names)" != "$from_completion" ]; then
  echo "--help and the completion differ:"; diff <(echo "$from_help" | names) <(echo "$from_completion") || true; status=1
fi
if [ "$valued_help" != "$valued_completion" ]; then
  echo "options that take a value, in --help and in the completion:"
  diff <(echo "$valued_help") <(echo "$valued_completion") || true; status=1
fi
[ "$status" -eq 0 ] && echo "options agree: $(echo "$from_help" | tr '\n' ' ')"
exit "$status"

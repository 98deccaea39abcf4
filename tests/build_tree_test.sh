#!/usr/bin/env bash
# The README's lines for running from the build folder, as printed: with them
# the shell finds the programs, python3 the module and man the pages.
set -euo pipefail
build=$1 source=$2
lines=$(sed -n '/^## From the build folder/,/^## /p' "$source/README.md" | grep '^export ')
[ "$(echo "$lines" | wc -l)" = 3 ] || { echo "README: expected three export lines, found:"; echo "$lines"; exit 1; }
cd "$source"
unset PYTHONPATH MANPATH
eval "${lines//\$PWD\/build/$build}"
for program in cli/uyum-check lsp/uyum-ls app/uyum; do
  [ "$(command -v "${program#*/}")" = "$build/$program" ] || { echo "PATH: ${program#*/} is $(command -v "${program#*/}")"; exit 1; }
done
[ "$(/usr/bin/python3 -c 'import uyum; print(uyum.check("evlar", rule="major").verdict)')" = AYKIRI ]
# Read whole first: grep -q would stop reading, and pofilter fail on the closed pipe.
filters=$(/usr/bin/python3 -m uyum.pofilter --listfilters)
grep -q "^harmony" <<<"$filters" || { echo "python3 -m uyum.pofilter has no harmony test"; exit 1; }
for page in uyum uyum-check uyum-ls; do
  [ "$(man -w "$page")" = "$build/man/man1/$page.1.gz" ] || { echo "man -w $page: $(man -w "$page")"; exit 1; }
done
echo "from the build folder: three programs on PATH, the module, pofilter and three manual pages"

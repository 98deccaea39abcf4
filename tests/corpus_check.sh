#!/usr/bin/env bash
# Runs the corpus check on the bench's prose (Debian's Turkish messages).
set -euo pipefail
check=$1 source=$2
tmp=$(mktemp)
trap 'rm -f "$tmp"' EXIT
"$source/bench/turkish-text" > "$tmp"
"$check" "$tmp"

#!/usr/bin/env bash
# Drives the bash completion of uyum-check as bash would, word by word.
set -u
script=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir" && touch essay.txt exercises.txt notes.md
# shellcheck source=/dev/null
source "$script"
failures=0

# complete WORDS... : the candidates for the last word, one line each, sorted.
complete_words() {
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _uyum_check
    [ ${#COMPREPLY[@]} -eq 0 ] && return
    printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | tr '\n' ' '
}
expect() {
    local want=$1
    shift
    local got
    got=$(complete_words "$@")
    if [ "$got" != "$want" ]; then
        echo "FAIL: uyum-check ${*:2}: got '$got', want '$want'"
        failures=$((failures + 1))
    fi
}

expect '--rule ' uyum-check --ru
expect '--no-heading ' uyum-check --no
expect 'all both major minor unsuz ' uyum-check --rule ''
expect 'major ' uyum-check --rule ma
expect 'windows-1252 windows-1254 ' uyum-check --encoding win
expect 'essay.txt exercises.txt ' uyum-check -f e
expect 'essay.txt exercises.txt ' uyum-check --file e
expect 'essay.txt exercises.txt ' uyum-check -w e
expect 'notes.md ' uyum-check --words --tsv n
expect '' uyum-check e              # line mode: arguments are words, not files
expect '--compounds --count ' uyum-check --co
expect '--count ' uyum-check --cou
expect 'joined ' uyum-check --explain --compounds j
expect '--exceptions --explain ' uyum-check --ex
expect 'notes.md ' uyum-check --explain --exceptions n
expect '--heading --help ' uyum-check --he
expect 'aykiri ' uyum-check -w --only ay
expect 'aykiri,istisna ' uyum-check -w --only aykiri,is   # the verdict after the last comma
expect '--only ' uyum-check --on
[ "$failures" -eq 0 ] && echo "completion: all cases pass"
exit "$failures"

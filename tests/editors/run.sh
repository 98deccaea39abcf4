#!/usr/bin/env bash
# Runs one editor's test of uyum-ls on a fresh workspace: neovim or emacs.
set -euo pipefail
editor=$1 server=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/workspace"
printf 'Çiçekler evlar açtı.\navler\n' > "$work/workspace/metin.txt"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_STATE_HOME=$work/home/.state UYUM_LS=$server
cd "$work"
case $editor in
  neovim) timeout 120 nvim --headless -u NONE -i NONE -n -c "luafile $here/neovim.lua" workspace/metin.txt ;;
  emacs) timeout 120 emacs -Q --batch -l "$here/eglot.el" workspace/metin.txt ;;
esac

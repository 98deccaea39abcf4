#!/usr/bin/env bash
# The README's snippet for one editor (neovim or emacs), as printed there,
# as a user's configuration: uyum-ls on PATH, a Markdown and a PO file with
# a fault in a git workspace; the editor must start the server on each and
# show its diagnostics.
set -euo pipefail
editor=$1 server=$2 readme=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The block of code after the README's line that names the editor.
snippet() {  # NAME LANGUAGE
  awk -v name="$1" -v fence="\`\`\`$2" '
    index($0, name) == 1 { seen = 1; next }
    seen && $0 == fence { inside = 1; next }
    inside && $0 == "```" { exit }
    inside { print }' "$readme"
}
mkdir -p "$work/home" "$work/workspace/docs" "$work/bin"
ln -s "$server" "$work/bin/uyum-ls"
git -C "$work/workspace" init -q
printf '# Notlar\n\nBu evlar eski.\n' > "$work/workspace/docs/notlar.md"
printf 'msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n\nmsgid "Houses"\nmsgstr "evlar"\n' \
  > "$work/workspace/docs/tr.po"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_STATE_HOME=$work/home/.state XDG_DATA_HOME=$work/home/.local/share
export PATH=$work/bin:$PATH EXPECTED_ROOT=$work/workspace
cd "$work/workspace/docs"
case $editor in
  neovim)
    mkdir -p "$XDG_CONFIG_HOME/nvim"
    snippet "Neovim " lua > "$XDG_CONFIG_HOME/nvim/init.lua"
    [ -s "$XDG_CONFIG_HOME/nvim/init.lua" ] || { echo "README: no Neovim snippet"; exit 1; }
    # Each file alone, and then both: no file's server may come from the other's.
    for files in notlar.md tr.po "notlar.md tr.po"; do
      timeout 120 nvim --headless -i NONE -n -c "luafile $here/readme-neovim.lua" $files
    done ;;
  emacs)
    mkdir -p "$HOME/.emacs.d"
    snippet "Emacs " elisp > "$HOME/.emacs.d/init.el"
    [ -s "$HOME/.emacs.d/init.el" ] || { echo "README: no Emacs snippet"; exit 1; }
    for files in notlar.md tr.po "notlar.md tr.po"; do
      timeout 120 emacs --batch -l "$here/readme-emacs.el" $files 2>"$work/emacs.log" || { cat "$work/emacs.log"; exit 1; }
    done ;;
esac

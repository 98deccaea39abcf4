#!/usr/bin/env bash
# make install and make uninstall, staged under DESTDIR: under /usr the files
# land where the packages put them, under /usr/local where Debian's programs
# look (PATH, man, python3, the linker); the installed programs, manual page
# and module work; uninstall takes everything away again.
set -euo pipefail
build=$1 source=$2
python=/usr/bin/python3
tmp=$(mktemp -d)
# The test's install must not take the place of the manifest of a real one.
[ -f "$build/install_manifest.txt" ] && cp "$build/install_manifest.txt" "$tmp/manifest.saved"
restore() {
  rm -f "$build/install_manifest.txt"
  [ -f "$tmp/manifest.saved" ] && cp "$tmp/manifest.saved" "$build/install_manifest.txt"
  rm -rf "$tmp"
}
trap restore EXIT

arch=$(gcc -print-multiarch)
ext=$("$python" -c 'import sysconfig; print(sysconfig.get_config_var("EXT_SUFFIX"))')
version=$("$python" -c 'import sys; print(f"{sys.version_info[0]}.{sys.version_info[1]}")')
expected() {  # PYTHON-DIR
  grep -v '^#' "$source/tests/fixtures/installed-files.txt" |
    sed "s|@PYTHON@|$1|; s|@ARCH@|$arch|; s|@EXT@|$ext|" | sort
}
installed() {  # ROOT
  (cd "$1" && find . \( -type f -o -type l \) | sed 's|^\./||' | sort)
}

for prefix in /usr /usr/local; do
  dest=$tmp/$prefix-root
  make -s -C "$source" install BUILD="$build" PREFIX="$prefix" DESTDIR="$dest" >/dev/null
  if [ "$prefix" = /usr ]; then pydir=lib/python3/dist-packages; else pydir=lib/python$version/dist-packages; fi
  diff <(expected "$pydir") <(installed "$dest$prefix") || { echo "make install PREFIX=$prefix: files differ"; exit 1; }
done

# Under /usr/local each file is where a program of Debian looks without being told.
root=$tmp/usr/local-root
"$python" -c 'import sys; sys.exit(0 if "/usr/local/lib/python'"$version"'/dist-packages" in sys.path else 1)' ||
  { echo "python3 does not read /usr/local/lib/python$version/dist-packages"; exit 1; }
grep -qx "/usr/local/lib/$arch" /etc/ld.so.conf.d/*.conf || { echo "the linker does not read /usr/local/lib/$arch"; exit 1; }
got=$("$root/usr/local/bin/uyum-check" --rule both evlar | head -n 1 || true)
[ "$got" = "$("$build/cli/uyum-check" --rule both evlar | head -n 1 || true)" ] || { echo "installed uyum-check: $got"; exit 1; }
page=$(MANPATH="$root/usr/local/share/man" man -w uyum-check)
[ "$page" = "$root/usr/local/share/man/man1/uyum-check.1.gz" ] || { echo "man -w uyum-check: $page"; exit 1; }
verdict=$(env -u PYTHONPATH PYTHONPATH="$root/usr/local/lib/python$version/dist-packages" \
  LD_LIBRARY_PATH="$root/usr/local/lib/$arch" "$python" -c 'import uyum; print(uyum.check("evlar", rule="major").verdict)')
[ "$verdict" = AYKIRI ] || { echo "installed module: evlar is $verdict"; exit 1; }
[ -z "$(ldd "$root/usr/local/lib/python$version/dist-packages/uyum/_uyum$ext" | grep "$build")" ] ||
  { echo "the installed module still looks in the build folder"; exit 1; }

make -s -C "$source" uninstall BUILD="$build" DESTDIR="$root" >/dev/null
left=$(installed "$root")
[ -z "$left" ] || { echo "make uninstall left:"; echo "$left"; exit 1; }
[ -z "$(find "$root" -type d -name '*uyum*')" ] || { echo "make uninstall left folders"; find "$root" -type d -name '*uyum*'; exit 1; }
echo "make install: $(expected x | wc -l) files under /usr as the packages, under /usr/local where Debian looks; uninstall removed them"

#!/usr/bin/env bash
# The library as its users get it: installed into a prefix, the example is
# built from the installed files with pkg-config and with find_package(uyum),
# and prints the rows that uyum-check --tsv --rule both prints.
set -euo pipefail
build=$1 source=$2 check=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" --component libuyum1 >/dev/null
cmake --install "$build" --prefix "$prefix" --component libuyum-dev >/dev/null
example=$(find "$prefix" -path '*doc/libuyum-dev/examples/check.cpp')
pc=$(dirname "$(find "$prefix" -name uyum.pc)")
libdir=$(dirname "$(find "$prefix" -name 'libuyum.so.1')")
words=(doktor kitap televizyon Bir kâr "iki ünlü" geliyor)
expected=$("$check" --tsv --rule both -- "${words[@]}" || true)

# pkg-config
g++ -std=c++17 "$example" $(PKG_CONFIG_PATH=$pc pkg-config --cflags --libs uyum) -o "$tmp/check-pc"
got=$(LD_LIBRARY_PATH=$libdir "$tmp/check-pc" "${words[@]}" || true)
[ "$got" = "$expected" ] || { echo "pkg-config build differs:"; diff <(echo "$expected") <(echo "$got"); exit 1; }

# find_package
mkdir "$tmp/project"
cp "$example" "$tmp/project/check.cpp"
cat > "$tmp/project/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.16)
project(check_example CXX)
find_package(uyum 1.0 REQUIRED)
add_executable(check check.cpp)
target_link_libraries(check PRIVATE uyum::uyum)
CMAKE
cmake -S "$tmp/project" -B "$tmp/project/build" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$tmp/project/build" >/dev/null
got=$("$tmp/project/build/check" "${words[@]}" || true)
[ "$got" = "$expected" ] || { echo "find_package build differs:"; diff <(echo "$expected") <(echo "$got"); exit 1; }
echo "example built with pkg-config and find_package(uyum); ${#words[@]} rows as uyum-check prints them"

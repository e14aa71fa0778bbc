#!/usr/bin/env bash
# Installs what is missing, builds WKalv and starts it. The program keeps its
# work files in the current directory, so it runs in a folder of its own
# (WKALV_WORKDIR, default ~/.local/share/wkalv).
set -euo pipefail
cd "$(dirname "$0")/.."
repo="$(pwd)"

scripts/install-deps.sh

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DWKALV_BUILD_TESTS=OFF
cmake --build "$build" -j"$(nproc)" --target wkalv

workdir="${WKALV_WORKDIR:-$HOME/.local/share/wkalv}"
mkdir -p "$workdir"
# Give a new user the examples to open.
if [ -d examples ] && [ ! -e "$workdir/examples" ]; then
  cp -r examples "$workdir/examples"
fi
cd "$workdir"
exec "$repo/$build/wkalv" "$@"

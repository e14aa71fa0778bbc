#!/bin/sh
# Builds the work-file fuzz target with clang and runs it for the given number
# of seconds, seeded from the persistence fixtures.
#   tests/persistence/fuzz/run_fuzzer.sh SECONDS [BUILD_DIR]
set -eu
seconds=${1:?usage: run_fuzzer.sh SECONDS [BUILD_DIR]}
root=$(cd "$(dirname "$0")/../../.." && pwd)
build=${2:-$root/build/fuzz}
mkdir -p "$build"
build=$(cd "$build" && pwd)

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DWKALV_FUZZ=ON -DWKALV_BUILD_BENCH=OFF >/dev/null
ninja -C "$build" -j2 work_file_fuzzer

corpus=$build/fuzz-corpus
mkdir -p "$corpus"
cp "$root"/tests/data/persistence_* "$corpus"/ 2>/dev/null || true
cd "$build"
exec ./tests/persistence/fuzz/work_file_fuzzer -max_total_time="$seconds" -timeout=10 \
  -print_final_stats=1 "$corpus"

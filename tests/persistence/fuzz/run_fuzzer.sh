#!/bin/sh
# Builds the fuzz targets with clang and runs one for the given number of
# seconds, seeded from the corpus in the tree (and, for the readers, the
# persistence fixtures).
#   tests/persistence/fuzz/run_fuzzer.sh SECONDS [TARGET [BUILD_DIR [JOBS]]]
# TARGET is work_file_fuzzer (the readers and passes in memory, the default),
# file_command_fuzzer (the file commands on a temporary work folder) or
# import_fuzzer (every molecule format Import reads, seeded with real files).
# JOBS runs that many fuzzing processes side by side (default 1).
set -eu
seconds=${1:?usage: run_fuzzer.sh SECONDS [TARGET [BUILD_DIR [JOBS]]]}
target=${2:-work_file_fuzzer}
root=$(cd "$(dirname "$0")/../../.." && pwd)
build=${3:-$root/build/fuzz}
jobs=${4:-1}
mkdir -p "$build"
build=$(cd "$build" && pwd)

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DWKALV_FUZZ=ON -DWKALV_BUILD_BENCH=OFF >/dev/null
ninja -C "$build" -j2 "$target"

# New inputs go to a corpus of the build; the one in the tree only seeds it.
corpus=$build/fuzz-corpus-$target
mkdir -p "$corpus"
case "$target" in
  import_fuzzer)
    dir=tests/interchange/fuzz
    export LSAN_OPTIONS="suppressions=$root/$dir/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
    ;;
  *) dir=tests/persistence/fuzz ;;
esac
cp "$root/$dir"/corpus/* "$corpus"/
if [ "$target" = work_file_fuzzer ]; then cp "$root"/tests/data/persistence_* "$corpus"/; fi
parallel=""
if [ "$jobs" -gt 1 ]; then parallel="-jobs=$jobs -workers=$jobs"; fi
cd "$build"
# Crashes land in the build directory, named for the target.
# shellcheck disable=SC2086
exec ./"$dir/$target" -max_total_time="$seconds" -timeout=10 \
  -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$build/$target-" \
  $parallel "$corpus"

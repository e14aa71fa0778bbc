#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

build=build/test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DWKALV_SANITIZE=ON
cmake --build "$build" -j"$(nproc)"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# Each test is a CTest test of its own (named folder.Suite.Test), so they
# run side by side; every one has a timeout, so a hang fails instead of waiting.
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"

# The side-by-side runs of the fast and the plain simulation are long at the
# full table, and the plain shading of a full-HD picture is slow; an optimised
# build runs them at their full length.
opt=build/test-optimised
cmake -S . -B "$opt" -G Ninja -DCMAKE_BUILD_TYPE=Release -DWKALV_BUILD_BENCH=OFF
cmake --build "$opt" -j"$(nproc)" --target simulation_tests display_tests app_tests
# The dynamics scenes of the full table go through the program's bond path,
# whose plain form rewrites and reloads the work files at every bond: their
# temporary folders are put in memory where the machine has room there, which
# halves their time and proves the same. They run side by side as the others.
scratch=""
if [ -d /dev/shm ] && [ -w /dev/shm ] &&
   [ "$(df -Pk /dev/shm | awk 'NR == 2 { print $4 }')" -gt 1048576 ]; then
  scratch=$(mktemp -d /dev/shm/wkalv-tests-XXXXXX)
  trap 'rm -rf "$scratch"' EXIT
fi
TMPDIR="${scratch:-${TMPDIR:-/tmp}}" \
  ctest --test-dir "$opt" -R '^(simulation|display)\.|^app\.Scenes/SceneTwinTest\.' \
        --output-on-failure --parallel "$(nproc)"

# Where clang is installed: a short fuzz run of the work-file readers, of
# the file commands on a temporary work folder and of the molecule importers,
# seeded by the corpora in the tree. A crash, a hang or a command that
# half-failed ends the script.
if command -v clang++ >/dev/null 2>&1; then
  for target in work_file_fuzzer file_command_fuzzer import_fuzzer; do
    if ! tests/persistence/fuzz/run_fuzzer.sh 30 "$target" build/fuzz >"build/fuzz-$target.log" 2>&1; then
      tail -40 "build/fuzz-$target.log"
      exit 1
    fi
    grep '^stat::number_of_executed_units' "build/fuzz-$target.log" | sed "s/^/$target: /"
  done
fi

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
ctest --test-dir "$build" --output-on-failure

# The side-by-side runs of the fast and the plain simulation are long at the
# full table, and the plain shading of a full-HD picture is slow; an optimised
# build runs them at their full length.
opt=build/test-optimised
cmake -S . -B "$opt" -G Ninja -DCMAKE_BUILD_TYPE=Release -DWKALV_BUILD_BENCH=OFF
cmake --build "$opt" -j"$(nproc)" --target simulation_tests display_tests
ctest --test-dir "$opt" -R '^(simulation|display)$' --output-on-failure

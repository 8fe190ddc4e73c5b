#!/bin/sh
# Builds everything and runs the tests twice: a normal build, then a build
# under AddressSanitizer and UndefinedBehaviorSanitizer; then fuzzes every
# reader for 20 seconds (scripts/fuzz.sh, about 2 minutes more).
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDORX_SANITIZE=ON \
  -DDORX_BUILD_BENCH=OFF -DDORX_BUILD_WINDOW=OFF >/dev/null
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
scripts/fuzz.sh 20

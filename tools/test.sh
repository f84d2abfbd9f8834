#!/bin/sh
# SPDX-License-Identifier: MIT
# Sets up, builds and runs every test: once in the normal build (with the
# benchmarks built), once with AddressSanitizer and UndefinedBehaviorSanitizer;
# then builds the fuzz targets with clang and runs each over its corpus.
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh
# TAMSA_JOBS bounds the parallel builds and tests on a shared machine.
jobs="${TAMSA_JOBS:-$(nproc)}"
# Every option is set here: tools/run.sh shares build/ with tests turned off.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAMSA_TESTS=ON -DTAMSA_BENCH=ON -DTAMSA_SANITIZE=OFF >/dev/null
cmake --build build -j "$jobs"
tools/check-registered-tests.sh build
(cd build && ctest --output-on-failure --no-tests=error -j "$jobs")
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DTAMSA_SANITIZE=ON -DTAMSA_TESTS=ON -DTAMSA_BENCH=OFF >/dev/null
cmake --build build-sanitize -j "$jobs"
tools/check-registered-tests.sh build-sanitize
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$(pwd)/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(cd build-sanitize && ctest --output-on-failure --no-tests=error -j "$jobs")
# The fuzz targets as libFuzzer programs (clang), each over its corpus once.
if command -v clang++ >/dev/null 2>&1; then tools/fuzz.sh 0; fi
echo "All tests passed."

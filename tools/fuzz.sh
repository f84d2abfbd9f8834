#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the fuzz targets with clang and libFuzzer (in build-fuzz/) and runs
# each one for a chosen time:
#
#     tools/fuzz.sh [SECONDS] [TARGET ...]
#
# SECONDS per target (default 60; 0 runs each corpus once and stops);
# TARGET one of textfile, profile, resource_script, clipboard_text (all by
# default). Each target runs over a working copy of its corpus,
# build-fuzz/work/TARGET, seeded from fuzz/corpus/TARGET; an input that
# fails is written to build-fuzz/crashes/ and stops that target with an
# error. Inputs worth keeping go into fuzz/corpus/TARGET, where every build
# with tests replays them.
set -eu
cd "$(dirname "$0")/.."
seconds="${1:-60}"
[ $# -gt 0 ] && shift
targets="${*:-textfile profile resource_script clipboard_text}"
if ! command -v clang++ >/dev/null 2>&1; then
    echo "tools/fuzz.sh: clang++ is not installed (tools/setup.sh installs it)" >&2
    exit 1
fi
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAMSA_FUZZ=ON \
    -DTAMSA_TESTS=OFF -DTAMSA_BENCH=OFF -DTAMSA_SANITIZE=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target fuzzers
mkdir -p build-fuzz/crashes
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
# A broken invariant of the layer stops the target, which keeps the input.
export TAMSA_STOP_ON_BROKEN_INVARIANT=1
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for target in $targets; do
    work="build-fuzz/work/$target"
    mkdir -p "$work"
    rm -f build-fuzz/crashes/"$target"-*
    cp fuzz/corpus/"$target"/* "$work"/
    if [ "$seconds" -eq 0 ]; then limit="-runs=0"; else limit="-max_total_time=$seconds"; fi
    echo "== $target"
    build-fuzz/fuzz/"$target"_fuzz "$limit" -max_len=70000 -print_final_stats=1 \
        -artifact_prefix="build-fuzz/crashes/$target-" "$work" 2>&1 |
        grep -E "stat::number_of_executed_units|ERROR|check failed|SUMMARY|Done" || true
    # grep hides the fuzzer's own status; a crash leaves its input behind.
    if ls build-fuzz/crashes/"$target"-* >/dev/null 2>&1; then
        echo "tools/fuzz.sh: $target failed; see build-fuzz/crashes/" >&2
        exit 1
    fi
done

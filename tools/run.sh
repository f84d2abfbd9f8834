#!/bin/sh
# SPDX-License-Identifier: MIT
# Sets up, builds and starts Tamsa Edit (build/tamsa-edit).
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAMSA_TESTS=OFF -DTAMSA_BENCH=OFF >/dev/null
cmake --build build --target tamsa-edit -j "$(nproc)"
exec build/tamsa-edit "$@"

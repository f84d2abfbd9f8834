#!/bin/sh
# SPDX-License-Identifier: MIT
# Fails when ctest in a build directory registers fewer tests than its
# Google Test binaries hold: a build configured with other options, or a
# test discovery that went wrong, would otherwise pass by running less.
# Usage: tools/check-registered-tests.sh <build directory>
set -eu
cd "$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A test's name ends at its first blank (parameterized ones carry a comment).
ctest -N | sed -n 's/^ *Test *#[0-9]*: \([^ ]*\).*/\1/p' | sort >"$work/registered"
binaries=0
for include in tests/*'[1]_include.cmake'; do
    [ -e "$include" ] || continue
    binaries=$((binaries + 1))
    binary="tests/$(basename "$include" '[1]_include.cmake')"
    # Suites end in "."; their tests follow, indented, perhaps with a comment.
    "$binary" --gtest_list_tests |
        awk '/^[^ ]/ { suite = $1; next } { sub(/^DISABLED_/, "", $1); print suite $1 }' |
        sort >"$work/built"
    comm -23 "$work/built" "$work/registered" >"$work/missing"
    if [ -s "$work/missing" ]; then
        echo "$1: ctest does not know $(wc -l <"$work/missing") test(s) of $binary:" >&2
        head -5 "$work/missing" >&2
        exit 1
    fi
done
if [ "$binaries" -eq 0 ]; then
    echo "$1: no test binaries were built" >&2
    exit 1
fi

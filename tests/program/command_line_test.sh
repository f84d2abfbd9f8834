#!/bin/bash
# SPDX-License-Identifier: MIT
# The program's answers before it shows a window: the usage and its exit
# codes, and the one-line error when there is no desktop to reach.
# Usage: command_line_test.sh path/to/tamsa-edit
set -uo pipefail
bin=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0

# expect STATUS STREAM PATTERN ARGS...: the exit status, and a line of the
# stream (out or err) matching the pattern.
expect() {
  local status=$1 stream=$2 pattern=$3
  shift 3
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER HOME="$scratch" \
    timeout 60 "$bin" "$@" >"$scratch/out" 2>"$scratch/err"
  local got=$?
  if [ "$got" != "$status" ] || ! grep -q -- "$pattern" "$scratch/$stream"; then
    echo "FAIL: tamsa-edit $* gave status $got (wanted $status), $stream:"
    cat "$scratch/$stream"
    failed=1
  fi
}

expect 0 out '^usage: tamsa-edit \[FILE\]' --help
expect 0 out '^tamsa-edit [0-9]' --version
expect 2 err '^usage: tamsa-edit \[FILE\]' --frobnicate
expect 2 err 'one file at a time' one.txt two.txt
expect 2 err 'unknown option "-x"' -x file.txt
# Without a display: one line on stderr, status 1, no hang.
expect 1 err '^tamsa-edit: cannot reach the desktop: no display'
expect 1 err '^tamsa-edit: cannot reach the desktop' notes.txt
[ "$(wc -l <"$scratch/err")" = 1 ] || { echo "FAIL: more than one line:"; cat "$scratch/err"; failed=1; }
# A display named but not answering: the same, in one line.
DISPLAY=:9179 HOME="$scratch" timeout 60 "$bin" >"$scratch/out" 2>"$scratch/err"
got=$?
if [ "$got" != 1 ] || [ "$(wc -l <"$scratch/err")" != 1 ] ||
  ! grep -q '^tamsa-edit: cannot reach the desktop' "$scratch/err"; then
  echo "FAIL: a display that does not answer gave status $got and:"
  cat "$scratch/err"
  failed=1
fi
exit $failed

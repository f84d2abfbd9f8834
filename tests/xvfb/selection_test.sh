#!/bin/bash
# SPDX-License-Identifier: MIT
# The program among other X programs on a bare Xvfb server: lines marked
# are offered as the PRIMARY selection (xclip reads them), the clipboard
# left alone; a middle click pastes PRIMARY's text above the line clicked.
# Lines copied outlive the program: as it ends, a clipboard manager (the
# test's own) is handed them, and another program reads them from it; a
# manager that does not answer holds the end up a second at most. A file
# dropped on the window (by an XDND source of the test's own) opens, after
# the save prompt.
# Usage: selection_test.sh path/to/tamsa-edit artifact-directory path/to/clipboard_manager path/to/xdnd_drop
set -euo pipefail
bin=$(realpath "$1")
mkdir -p "$2"
out=$(realpath "$2")
manager=$(realpath "$3")
dropper=$(realpath "$4")
. "$(dirname "$0")/xvfb_session.sh"
require xclip xprop
fail() { echo "FAIL: $*"; import -window root "$out/screen.png" || true; exit 1; }
start_xvfb 1024x768
offer_pid=""
manager_pid=""
stop_offer() {
  for pid in $offer_pid $manager_pid; do
    kill "$pid" 2>/dev/null || true; kill -CONT "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true
  done
  offer_pid=""
  manager_pid=""
}
trap 'stop_offer; xvfb_cleanup' EXIT
files=$test_home/files
mkdir -p "$files"
cd "$files"
saved_is() { cmp -s notes.txt <(printf "$1"); }
selection_is() { [ "$(xclip -o -selection "$1" 2>/dev/null)" = "$(printf "$2")" ]; }

printf 'one\r\ntwo\r\nthree\r\n' >notes.txt
start_app "$out/primary" "$bin" notes.txt
xdotool mousemove --window "$window" 300 200 click 1
xdotool key --window "$window" ctrl+Home shift+Down shift+Down
wait_for selection_is primary 'one\ntwo' ||
  fail "PRIMARY reads \"$(xclip -o -selection primary 2>&1)\" after marking"
xclip -o -selection clipboard >/dev/null 2>&1 && fail "marking put something on the clipboard"

# Another program's PRIMARY, pasted with a middle click on the third line.
printf 'middle\n' | xclip -i -selection primary -quiet >/dev/null 2>&1 &
offer_pid=$!
wait_for selection_is primary 'middle' || fail "xclip did not take PRIMARY"
# The text's rows start below the menu bar, 16 pixels each.
xdotool mousemove --window "$window" 20 $((18 + 2 * 16 + 8)) click 2
xdotool key --window "$window" F3
wait_for saved_is 'one\r\ntwo\r\nmiddle\r\nthree\r\n' ||
  fail "the middle click saved $(od -c notes.txt | head -3)"
stop_offer
import -window root "$out/primary/screen.png"

# Closed with Alt+F4 (the document unchanged since its save); the time from
# the key to the program's end, in milliseconds.
close_app() {
  local started
  started=$(date +%s%N)
  # Through the server (XTest): the window is gone before the key is let go.
  xdotool mousemove --window "$window" 300 200 click 1 key alt+F4
  wait_for_end || fail "the program did not end"
  ended_ms=$((($(date +%s%N) - started) / 1000000))
  app=""
}
wait_for_end() {
  local deadline=$((SECONDS + 30))
  while kill -0 "$app" 2>/dev/null; do [ $SECONDS -lt $deadline ] || return 1; sleep 0.05; done
}
start_manager() {
  rm -f "$test_home/kept"
  coproc "$manager" "$test_home/kept"
  manager_pid=$COPROC_PID
  read -r -t 30 ready <&"${COPROC[0]}" && [ "$ready" = ready ] || fail "the manager did not start"
}

# Copied, then the program ends: the manager has the lines and serves them.
start_manager
start_app "$out/manager" "$bin" notes.txt
xdotool key --window "$window" ctrl+Home shift+Down shift+Down ctrl+Insert
wait_for selection_is clipboard 'one\ntwo' || fail "the copy did not reach the clipboard"
close_app
cmp -s "$test_home/kept" <(printf 'one\ntwo\n') || fail "the manager kept $(od -c "$test_home/kept" 2>&1 | head -3)"
selection_is clipboard 'one\ntwo' || fail "after the end the clipboard reads \"$(xclip -o -selection clipboard 2>&1)\""

# A manager that does not answer keeps the program a second at most.
start_app "$out/stopped-manager" "$bin" notes.txt
xdotool key --window "$window" ctrl+Home shift+Down ctrl+Insert
wait_for selection_is clipboard 'one' || fail "the second copy did not reach the clipboard"
kill -STOP "$manager_pid"
close_app
[ "$ended_ms" -lt 5000 ] || fail "with a stopped manager the program took $ended_ms ms to end"
stop_offer

# A file dropped on a modified document: the save prompt, answered No,
# then the file is the document.
printf 'dropped\r\n' >dropped.txt
start_app "$out/drop" "$bin"
xdotool mousemove --window "$window" 300 200 click 1 type "typed"
"$dropper" "$window" "$files/dropped.txt" || fail "the drop was not taken"
title() { xprop -id "$window" _NET_WM_NAME | sed 's/^[^"]*"//; s/"$//'; }
# The prompt is drawn inside the window: its caption bar is the only navy.
prompt_shown() { import -window "$window" "$out/drop/prompt.png" &&
  convert "$out/drop/prompt.png" -format %c histogram:info:- | grep -qi '#000080'; }
wait_for prompt_shown || fail "no save prompt after the drop"
xdotool key n
opened() { [ "$(title)" = "Tamsa Edit - dropped.txt" ]; }
wait_for opened || fail "after the drop the title reads \"$(title)\""
import -window root "$out/drop/screen.png"
echo "ok: $out"

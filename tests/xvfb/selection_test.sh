#!/bin/bash
# The program among other X programs on a bare Xvfb server: lines marked
# are offered as the PRIMARY selection (xclip reads them), the clipboard
# left alone; a middle click pastes PRIMARY's text above the line clicked.
# Usage: selection_test.sh path/to/tamsa-edit artifact-directory
set -euo pipefail
bin=$(realpath "$1")
mkdir -p "$2"
out=$(realpath "$2")
. "$(dirname "$0")/xvfb_session.sh"
require xclip
fail() { echo "FAIL: $*"; import -window root "$out/screen.png" || true; exit 1; }
start_xvfb 1024x768
offer_pid=""
stop_offer() {
  if [ -n "$offer_pid" ]; then kill "$offer_pid" 2>/dev/null || true; wait "$offer_pid" 2>/dev/null || true; fi
  offer_pid=""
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
echo "ok: $out"

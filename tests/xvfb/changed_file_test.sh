#!/bin/bash
# SPDX-License-Identifier: MIT
# Files that change under the program, in the real program on a bare Xvfb
# server: a profile that is a FIFO does not hold the window back, and a
# file another program rewrote after it was opened is replaced by Save
# only after the user agrees (Enter, the default, answers No).
# Usage: changed_file_test.sh path/to/tamsa-edit artifact-directory
set -euo pipefail
bin=$(realpath "$1")
mkdir -p "$2"
out=$(realpath "$2")
. "$(dirname "$0")/xvfb_session.sh"
start_xvfb 1024x768
files=$test_home/files
mkdir -p "$files"
cd "$files"
holds() { [ "$(od -An -c "$1" | tr -d ' \n')" = "$2" ]; }

# The profile a FIFO that nothing writes: the window opens all the same.
mkdir -p "$test_home/.config/tamsa-edit"
mkfifo "$test_home/.config/tamsa-edit/win.ini"
start_app "$out/fifo" "$bin"
grep -q 'is not read (it is a pipe); the defaults are used' "$out/fifo/app.log" ||
  fail "no line about the FIFO profile: $(cat "$out/fifo/app.log")"
stop_app
rm "$test_home/.config/tamsa-edit/win.ini"

# Opened, typed into, rewritten by another program, saved (F3).
printf 'one\r\n' >doc.txt
out=$out/changed
start_app "$out" "$bin" doc.txt
xdotool mousemove --window "$window" 200 150
xdotool type --delay 20 "x"
printf 'theirs\r\n' >doc.txt
# A box's caption bar is navy, which the document's window never shows.
asked() {
  [ "$(convert "$out/screen.png" -fuzz 5% -fill black +opaque 'srgb(0,0,128)' -fill white \
      -opaque 'srgb(0,0,128)' -format '%[fx:mean>0.001 ? 1 : 0]' info: 2>/dev/null)" = 1 ]
}
not_asked() { ! asked; }
xdotool key F3
await asked || fail "Save did not ask; see $out/screen.png"
cp "$out/screen.png" "$out/question.png"
xdotool key Return
await not_asked || fail "the question stayed; see $out/screen.png"
holds doc.txt 'theirs\r\n' || fail "No wrote the file: $(od -c doc.txt)"
kill -0 "$app" || fail "the program ended"
xdotool key F3
await asked || fail "the second Save did not ask"
xdotool key y
wait_for holds doc.txt 'xone\r\n' || fail "Yes did not save: $(od -c doc.txt)"
echo "ok: $out/question.png"

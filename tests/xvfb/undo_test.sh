#!/bin/bash
# SPDX-License-Identifier: MIT
# Undo, Redo and Change All in the real program on a bare Xvfb server, their
# keys typed with xdotool: a word typed and taken back by Ctrl+Z, put back
# by Ctrl+Y, another taken back by Alt+Backspace; the Edit menu then shows
# Undo enabled and Redo grayed; Change All from the Change dialog (Alt+A)
# tells its count; the file saved holds what the keys made of it.
# Usage: undo_test.sh path/to/tamsa-edit artifact-directory
set -euo pipefail
bin=$(realpath "$1")
out=$2
. "$(dirname "$0")/xvfb_session.sh"
start_xvfb 1024x768
mkdir -p "$out"
out=$(cd "$out" && pwd)

file="$test_home/notes.txt"
printf 'a b\r\nb a\r\n' >"$file"
cd "$test_home"
start_app "$out" "$bin" notes.txt

keys() { xdotool key --window "$window" --delay 80 "$@"; }
# Box and dialog captions are bars in the active colour.
caption_shown() {
  [ "$(convert "$out/screen.png" -fill white -opaque '#000080' -fill black +opaque white \
        -format '%[fx:mean>0.002]' info:)" = 1 ]
}

xdotool type --window "$window" --delay 50 'one '
keys ctrl+z
xdotool type --window "$window" --delay 50 'two '
keys ctrl+z ctrl+y End
xdotool type --window "$window" --delay 50 ' three'
keys alt+BackSpace

# Typing once more leaves nothing to redo: the Edit menu shows Undo
# enabled and Redo grayed.
xdotool type --window "$window" --delay 50 '!'
keys alt+e
sleep 1
import -window root -crop "400x260+$X+$Y" +repage "$out/edit-menu.png"
keys Escape Escape

# Change All of "b" by "B" from the top (Ctrl+Home first).
keys ctrl+Home shift+F5
await caption_shown || { echo "no Change dialog; see $out/screen.png"; exit 1; }
sleep 0.5
import -window root -crop "400x300+$X+$Y" +repage "$out/change-dialog.png"
xdotool type --window "$window" --delay 50 'b'
keys Tab
xdotool type --window "$window" --delay 50 'B'
keys alt+a
sleep 1
import -window root -crop "500x300+$X+$Y" +repage "$out/change-all-count.png"
keys Return ctrl+s
expected=$(printf 'two a B!\r\nB a\r\n')
wait_for test "$(cat "$file")" = "$expected" || {
  echo "the file holds:"; od -c "$file" | head; exit 1
}
echo "undo_test: passed"

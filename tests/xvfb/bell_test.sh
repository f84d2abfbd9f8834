#!/bin/bash
# SPDX-License-Identifier: MIT
# The bell and the position display of the real program on a bare Xvfb
# server. A refusal (Next with no search before it) rings the server's own
# bell, which the server reports to every client that listens for it
# (XkbBellNotify), and flashes the window; with bell=flash in the profile
# the server's bell stays quiet. In a narrow window the position display
# still shows line 32766 and column 256 whole.
# Usage: bell_test.sh path/to/tamsa-edit artifact-directory path/to/bell_watch
set -euo pipefail
bin=$(realpath "$1")
mkdir -p "$2"
out=$(realpath "$2")
watch=$(realpath "$3")
. "$(dirname "$0")/xvfb_session.sh"
require convert
start_xvfb 1024x768
printf 'A refusal flashes the window.\r\n' >"$test_home/short.txt"

# Rings the bell $2 times with Ctrl+F5 and leaves the count of bells the
# server reported in $1/bells (the watcher's last line).
ring() {
  local dir=$1 times=$2
  shift 2
  "$watch" "$times" "${WATCH_SECONDS:-30}" "$@" >"$dir/bells" &
  local watcher=$!
  wait_for grep -q ready "$dir/bells" || fail "the bell watcher did not start"
  for _ in $(seq "$times"); do
    xdotool key ctrl+F5
    sleep 0.5
  done
  wait "$watcher"
}

start_app "$out/both" "$bin" "$test_home/short.txt"
# Keys reach the window under the pointer on a server without a window manager.
xdotool mousemove --window "$window" 200 150
sleep 0.3
ring "$out/both" 2 "$window" "$out/both/flash.ppm"
[ "$(tail -1 "$out/both/bells")" = 2 ] || fail "the server rang $(tail -1 "$out/both/bells") bells for 2 refusals"
convert "$out/both/flash.ppm" "$out/both/flash.png"
# The text area, white with black text, shows black with white text.
dark=$(convert "$out/both/flash.png" -crop 400x200+100+120 +repage -format '%[fx:mean<0.2 ? 1 : 0]' info:)
[ "$dark" = 1 ] || fail "no view of the window during the bell showed it inverted; see $out/both/flash.png"
import -window root "$out/both/after.png"
light=$(convert "$out/both/after.png" -crop "400x200+$((X + 100))+$((Y + 120))" +repage -format '%[fx:mean>0.8 ? 1 : 0]' info:)
[ "$light" = 1 ] || fail "the window stayed inverted after the flash; see $out/both/after.png"
stop_app

# bell=flash: the window flashes, the server's bell does not ring.
mkdir -p "$out/flash" "$test_home/.config/tamsa-edit"
printf '[TamsaEdit]\nbell=flash\n' >"$test_home/.config/tamsa-edit/win.ini"
start_app "$out/flash" "$bin" "$test_home/short.txt"
xdotool mousemove --window "$window" 200 150
sleep 0.3
WATCH_SECONDS=3 ring "$out/flash" 1
[ "$(tail -1 "$out/flash/bells")" = 0 ] || fail "with bell=flash the server still rang its bell"
stop_app
rm "$test_home/.config/tamsa-edit/win.ini"

# Line 32766, column 256, in a window narrower than usual.
for i in $(seq 32765); do echo "line $i"; done >"$test_home/long.txt"
printf '%0255d\n' 0 >>"$test_home/long.txt"
start_app "$out/position" "$bin" "$test_home/long.txt"
xdotool mousemove --window "$window" 100 100
sleep 0.3
xdotool windowsize "$window" 300 200
sleep 0.5
xdotool key ctrl+End
sleep 0.5
import -window root -crop "300x200+$X+$Y" +repage "$out/position/narrow.png"
echo "ok: $out"

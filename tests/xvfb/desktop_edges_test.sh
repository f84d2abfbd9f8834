#!/bin/bash
# SPDX-License-Identifier: MIT
# The program's edges on a real desktop (a bare Xvfb server): a file named
# on the command line, a scale too large for the screen and where the scale
# comes from, the window's icon
# and UTF-8 title, and the wheel.
# Usage: desktop_edges_test.sh path/to/tamsa-edit artifact-directory
set -euo pipefail
bin=$(realpath "$1")
mkdir -p "$2"
out=$(realpath "$2")
. "$(dirname "$0")/xvfb_session.sh"
require xprop xrdb compare convert
start_xvfb 1024x768
files=$test_home/files
mkdir -p "$files"
cd "$files"
title() { xprop -id "$window" _NET_WM_NAME | sed 's/^[^"]*"//; s/"$//'; }
titled() { [ "$(title)" = "$1" ]; }

# A UTF-8 file under a UTF-8 name, at a scale the screen cannot take.
printf 'Gr\xc3\xbc\xc3\x9fe aus K\xc3\xb6ln\r\n' >"na$(printf '\xc3\xaf')ve.txt"
TAMSA_SCALE=3 start_app "$out/scaled" "$bin" "naïve.txt"
grep -q 'TAMSA_SCALE=3 does not fit the 1024x768 screen; using 1' "$out/scaled/app.log" ||
  fail "no line about the lowered scale: $(cat "$out/scaled/app.log")"
[ $((X + WIDTH)) -le 1024 ] && [ $((Y + HEIGHT)) -le 768 ] && [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] ||
  fail "the window ($WIDTH x $HEIGHT at $X,$Y) is partly off the screen"
wait_for titled "Tamsa Edit - naïve.txt" || fail "the title reads \"$(title)\""
# The icon is set once the window is shown.
has_icon() { xprop -id "$window" _NET_WM_ICON | grep -q 'Icon (32 x 32)'; }
wait_for has_icon || fail "the window has no icon"
import -window root "$out/scaled/screen.png"
stop_app

# The scale users set for every program: GDK_SCALE, else Xft.dpi; this
# program's own TAMSA_SCALE before both. Each asks for more than the
# screen takes, which the program says.
lowered() { grep -q "$2 does not fit the 1024x768 screen; using 1" "$out/$1/app.log" ||
  fail "$1: no line about $2: $(cat "$out/$1/app.log")"; }
echo 'Xft.dpi: 192' | xrdb -merge
TAMSA_SCALE= start_app "$out/xft-dpi" "$bin"
stop_app
lowered xft-dpi "the scale 2 of Xft.dpi 192"
TAMSA_SCALE= GDK_SCALE=3 start_app "$out/gdk-scale" "$bin"
stop_app
lowered gdk-scale "GDK_SCALE=3"
TAMSA_SCALE=4 GDK_SCALE=3 start_app "$out/own-scale" "$bin"
stop_app
lowered own-scale "TAMSA_SCALE=4"
xrdb -remove

# A file that does not exist yet names the document.
start_app "$out/missing" "$bin" "new.txt"
wait_for titled "Tamsa Edit - new.txt" || fail "a missing file gives the title \"$(title)\""
stop_app

# The wheel moves the view: ten notches down move the text, ten up bring
# it back.
for i in $(seq 100); do echo "line $i"; done >many.txt
start_app "$out/wheel" "$bin" many.txt
# Each view is awaited, not slept for: the program may be slow to draw.
text_area() { import -window root -crop "300x300+$((X + 10))+$((Y + 40))" "$out/wheel/$1.png"; }
as_before() { [ "$(compare -metric AE "$out/wheel/before.png" "$out/wheel/$1.png" null: 2>&1)" = 0 ]; }
drawn() { text_area before && [ "$(convert "$out/wheel/before.png" -format %k info:)" -gt 1 ]; }
moved() { text_area down && ! as_before down; }
back() { text_area up && as_before up; }
xdotool mousemove "$((X + 200))" "$((Y + 150))"
wait_for drawn || fail "the text was never drawn"
xdotool click --repeat 10 --delay 20 5
wait_for moved || fail "the wheel did not scroll the text"
xdotool click --repeat 10 --delay 20 4
wait_for back || fail "the wheel back up did not give the first view again"
echo "ok: $out"

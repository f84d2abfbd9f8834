#!/bin/bash
# SPDX-License-Identifier: MIT
# Starts the real program on a bare Xvfb server, waits for its window,
# types into it with xdotool and checks a screenshot of the display; the
# pointer over the text shows the program's cursor; started again with
# TAMSA_FONT, the window takes that font's cells.
# Usage: run_xvfb_test.sh path/to/tamsa-edit artifact-directory path/to/pointer_cursor
set -euo pipefail
bin=$1
out=$2
pointer_cursor=$3
. "$(dirname "$0")/xvfb_session.sh"
start_xvfb 1024x768

# A profile in the test's own home: yellow text on blue.
mkdir -p "$test_home/.config/tamsa-edit"
printf '[TamsaEdit]\ndeftext=65535\ndefback=8388608\n' >"$test_home/.config/tamsa-edit/win.ini"
start_app "$out" "$bin"
# The crops are relative to the window's corner (a bare server centres it).
crop() { convert "$out/screen.png" -crop "$1+$((X + $2))+$((Y + $3))" +repage -format "$4" info:; }
blue_background() { [ "$(crop 40x16 200 200 '%[fx:mean.b>0.45 && mean.r<0.05 ? 1 : 0]')" = 1 ]; }
yellow_text() { [ "$(crop 40x32 0 20 '%[fx:maxima.r>0.9 && maxima.g>0.9 && minima.b<0.1 ? 1 : 0]')" = 1 ]; }

# The window is painted in the profile's blue before any key is sent.
await blue_background || { echo "the window never showed the profile's background; see $out/screen.png"; exit 1; }
xdotool mousemove --window "$window" 200 150
sleep 0.2
xdotool type --delay 20 "Hello"
xdotool key Return
xdotool type --delay 20 "World"
# The typed text is drawn in the profile's yellow on its blue background.
await yellow_text || { echo "the typed text did not appear in yellow; see $out/screen.png"; exit 1; }

# Started again, with the pointer resting where its window opens (the
# middle of the screen) and never moved.
kill "$app"
wait "$app" 2>/dev/null || true
xdotool mousemove 512 384
sleep 0.2
desktop_cursor=$("$pointer_cursor")
# TAMSA_FONT names a face through fontconfig: Terminus's 10 x 20 cells make
# the window 80 columns of 10 pixels and the scroll bar wide.
TAMSA_FONT="Terminus:pixelsize=20" start_app "$out" "$bin"
[ "$WIDTH" = 817 ] || { echo "with TAMSA_FONT the window is $WIDTH pixels wide, not 817"; cat "$out/app.log"; exit 1; }
# The pointer over the text shows the program's cursor (an I-beam), not
# the desktop's.
programs_cursor() { [ "$("$pointer_cursor")" != "$desktop_cursor" ]; }
wait_for programs_cursor || { echo "the pointer kept the desktop's cursor ($desktop_cursor)"; exit 1; }
echo "ok: $out/screen.png"

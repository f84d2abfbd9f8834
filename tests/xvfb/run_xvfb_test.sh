#!/bin/bash
# Starts the real program on a bare Xvfb server, waits for its window,
# types into it with xdotool and checks a screenshot of the display.
# Usage: run_xvfb_test.sh path/to/tamsa-edit artifact-directory
set -euo pipefail
bin=$1
out=$2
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
echo "ok: $out/screen.png"

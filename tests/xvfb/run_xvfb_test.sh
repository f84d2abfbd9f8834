#!/bin/bash
# Starts the real program on a bare Xvfb server, waits for its window,
# types into it with xdotool and checks a screenshot of the display.
# Usage: run_xvfb_test.sh path/to/tamsa-edit artifact-directory
set -euo pipefail
bin=$1
out=$2
mkdir -p "$out"
display=""
for d in $(seq 91 160); do
  if [ ! -e "/tmp/.X11-unix/X$d" ] && [ ! -e "/tmp/.X$d-lock" ]; then display=$d; break; fi
done
[ -n "$display" ] || { echo "no free display"; exit 1; }
home=$(mktemp -d)
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb=$!
app=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$home"
}
trap cleanup EXIT
export DISPLAY=":$display"
for _ in $(seq 100); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.05; done

# A profile in the test's own home: yellow text on blue.
mkdir -p "$home/.config/tamsa-edit"
printf '[TamsaEdit]\ndeftext=65535\ndefback=8388608\n' >"$home/.config/tamsa-edit/win.ini"
HOME=$home XDG_CONFIG_HOME=$home/.config TAMSA_SCALE=1 SDL_AUDIODRIVER=dummy "$bin" >"$out/app.log" 2>&1 &
app=$!
window=""
for _ in $(seq 200); do
  window=$(xdotool search --name "Tamsa Edit" 2>/dev/null | head -1) && [ -n "$window" ] && break
  sleep 0.05
done
[ -n "$window" ] || { echo "the window did not appear"; cat "$out/app.log"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"
# The crops are relative to the window's corner (a bare server centres it).
crop() { convert "$out/screen.png" -crop "$1+$((X + $2))+$((Y + $3))" +repage -format "$4" info:; }
blue_background() { [ "$(crop 40x16 200 200 '%[fx:mean.b>0.45 && mean.r<0.05 ? 1 : 0]')" = 1 ]; }
yellow_text() { [ "$(crop 40x32 0 20 '%[fx:maxima.r>0.9 && maxima.g>0.9 && minima.b<0.1 ? 1 : 0]')" = 1 ]; }
# Polls a screenshot until the check passes, for at most about ten seconds.
await() {
  for _ in $(seq 100); do
    import -window root "$out/screen.png"
    "$1" && return 0
    sleep 0.1
  done
  return 1
}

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

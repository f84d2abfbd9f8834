#!/bin/bash
# SPDX-License-Identifier: MIT
# The real program as a native Wayland client, without DISPLAY: a weston
# of the test's own (its X11 backend on a bare Xvfb server, which gives it
# a seat whose keyboard and pointer xdotool drives) on a socket in a
# runtime directory of its own. The window is drawn; the wheel scrolls the
# text (past the caret's 35 rows); a click places the caret; typed text is saved; lines copied read
# back through wl-paste, and text offered with wl-copy pastes.
# Usage: wayland_test.sh path/to/tamsa-edit artifact-directory
set -euo pipefail
bin=$(realpath "$1")
mkdir -p "$2"
out=$(realpath "$2")
. "$(dirname "$0")/xvfb_session.sh"
require weston wl-copy wl-paste compare
start_xvfb 1024x768

runtime=$test_home/runtime
mkdir -m 700 "$runtime"
weston_pid=""
wl_app=""
copier=""
wayland_cleanup() {
  for pid in $copier $wl_app; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true; done
  if [ -n "$weston_pid" ]; then kill "$weston_pid" 2>/dev/null || true; fi
  xvfb_cleanup
}
trap wayland_cleanup EXIT
# The kiosk shell gives its one window the whole output, and the focus.
XDG_RUNTIME_DIR=$runtime weston --backend=x11-backend.so --socket=wayland-test --use-pixman \
  --width=800 --height=600 --idle-time=0 --shell=kiosk-shell.so >"$out/weston.log" 2>&1 &
weston_pid=$!
wait_for test -S "$runtime/wayland-test" || { cat "$out/weston.log"; fail "weston did not start"; }
compositor=""
find_compositor() { compositor=$(xdotool search --classname "^weston" | head -1) && [ -n "$compositor" ]; }
wait_for find_compositor || fail "weston's window did not appear"

# Every Wayland client of the test: no DISPLAY, the compositor's socket.
on_wayland() { env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wayland-test "$@"; }

files=$test_home/files
mkdir -p "$files" "$test_home/.config"
cd "$files"
for i in $(seq 100); do printf 'line %d\r\n' "$i"; done >notes.txt
on_wayland HOME="$test_home" XDG_CONFIG_HOME="$test_home/.config" SDL_AUDIODRIVER=dummy \
  "$bin" notes.txt >"$out/app.log" 2>&1 &
wl_app=$!

shot() { import -window "$compositor" "$out/$1.png"; }
# The text's first rows, where line 1 stands at the top.
text_rows() { import -window "$compositor" -crop 300x200+10+40 "$out/$1.png"; }
as_before() { [ "$(compare -metric AE "$out/before.png" "$out/$1.png" null: 2>&1)" = 0 ]; }
drawn() { text_rows before && [ "$(convert "$out/before.png" -format %k info:)" -gt 1 ]; }
wait_for drawn || { shot no-text; cat "$out/app.log"; fail "the window was never drawn (see no-text.png)"; }
grep -q "no surface" "$out/app.log" && fail "the window has no surface: $(cat "$out/app.log")"

xdotool windowfocus "$compositor"
# Away from the rows looked at: weston draws the pointer into its output.
xdotool mousemove --window "$compositor" 600 400
moved() { text_rows down && ! as_before down; }
back() { text_rows up && as_before up; }
xdotool click --repeat 20 --delay 20 5
wait_for moved || { shot no-scroll; fail "the wheel did not scroll the text"; }
xdotool click --repeat 20 --delay 20 4
wait_for back || fail "the wheel back up did not give the first view again"

# A click on the third line's first column, then typing and F3.
saved_holds() { cmp -s -n "${#1}" notes.txt <(printf %s "$1"); }
xdotool mousemove --window "$compositor" 2 56 click 1
xdotool type --delay 30 "Wayland "
xdotool key F3
wait_for saved_holds $'line 1\r\nline 2\r\nWayland line 3\r\n' ||
  { shot typed; fail "the save does not hold what was typed: $(head -3 notes.txt | od -c | head)"; }

# Lines marked and copied, read by another client.
xdotool key ctrl+Home shift+Down shift+Down ctrl+Insert
pasted_out() { [ "$(on_wayland wl-paste -n)" = $'line 1\nline 2' ]; }
wait_for pasted_out || fail "wl-paste reads \"$(on_wayland wl-paste -n 2>&1)\""

# Text offered by another client, pasted above the caret's line.
printf 'from wl-copy\n' | on_wayland wl-copy --foreground &
copier=$!
offered() { [ "$(on_wayland wl-paste -n)" = "from wl-copy" ]; }
wait_for offered || fail "wl-copy did not take the clipboard"
xdotool key shift+Delete ctrl+Home shift+Insert F3
wait_for saved_holds $'from wl-copy\r\nline 1\r\n' ||
  { shot pasted; fail "the paste from wl-copy was not saved: $(head -2 notes.txt | od -c | head)"; }
xdotool key ctrl+Home
sleep 1  # the compositor shows the last frame a moment later
shot window
echo "ok: $out"

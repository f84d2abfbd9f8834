#!/bin/bash
# SPDX-License-Identifier: MIT
# The session ending under the real program: its X server or its Wayland
# compositor killed, or a SIGTERM, SIGHUP or SIGINT sent to it, while it
# waits idle, while a dialog or a message box of its own runs, and while it
# waits for another program's text to paste. It must have ended within a
# second, with status 1 for a lost display (one line on stderr, under half
# a second of processor time after the loss) and 128 + the signal for a
# signal. The compositor is weston, nested in the X server, and the program
# is given no X display beside it.
# Usage: session_end_test.sh path/to/tamsa-edit artifact-directory [ROUNDS]
set -euo pipefail
bin=$(realpath "$1")
mkdir -p "$2"
out=$(realpath "$2")
rounds=${3:-1}
. "$(dirname "$0")/xvfb_session.sh"
require weston xclip
weston_pid="" clip_pid=""
trap 'for p in $weston_pid $clip_pid; do kill -CONT "$p"; kill "$p"; done 2>/dev/null; xvfb_cleanup' EXIT
ticks=$(getconf CLK_TCK)
lost_line="tamsa-edit: the connection to the display was lost"

start_weston() {
  export XDG_RUNTIME_DIR=$test_home/xdg
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  rm -f "$XDG_RUNTIME_DIR"/tamsa-test*
  weston --backend=x11-backend.so --socket=tamsa-test --idle-time=0 --width=900 --height=700 \
    >"$dir/weston.log" 2>&1 &
  weston_pid=$!
  wait_for test -S "$XDG_RUNTIME_DIR/tamsa-test" || fail "weston did not start: $(cat "$dir/weston.log")"
}

# What the program shows: its window on X; on Wayland the whole screen,
# where weston shows it.
shot() {
  if [ "$kind" = x11 ]; then import -window "$window" "$1"; else import -window root "$1"; fi
}
# The editor's white text area is on the screen (weston's own is grey).
white_shown() {
  shot "$dir/shown.png"
  [ "$(convert "$dir/shown.png" -fill black +opaque white -format '%[fx:int(mean*w*h)]' info:)" -gt 100000 ]
}

# The program under /usr/bin/time, which writes how it ended ("STATUS
# USER SYSTEM") to $dir/ended; app is the program itself. SIGINT is given
# its default action back: a background job of a script starts with it
# ignored, and the program leaves an ignored signal ignored.
launch() {
  mkdir -p "$test_home/.config/tamsa-edit"
  local display=(DISPLAY="$DISPLAY")
  [ "$kind" = x11 ] || display=(-u DISPLAY WAYLAND_DISPLAY=tamsa-test)
  # Each case keeps its recovery copies apart: the work a case ends with
  # would otherwise be offered at the next case's start.
  HOME=$test_home XDG_CONFIG_HOME=$test_home/.config XDG_STATE_HOME=$dir/state TAMSA_SCALE=1 \
    SDL_AUDIODRIVER=dummy \
    env --default-signal=INT "${display[@]}" /usr/bin/time -o "$dir/ended" -f '%x %U %S' "$bin" \
    >"$dir/app.log" 2>&1 &
  timer=$!
  app=""
  wait_for pgrep -P "$timer" -x tamsa-edit || fail "the program did not start"
  app=$(pgrep -P "$timer" -x tamsa-edit)
  if [ "$kind" = x11 ]; then
    shown() { xdotool search --all --onlyvisible --pid "$app" --name "Tamsa Edit"; }
    wait_for shown || fail "the window did not appear: $(cat "$dir/app.log")"
    window=$(shown | head -1)
  fi
  wait_for white_shown || fail "the window was never drawn: $(cat "$dir/app.log")"
}

# Opens what the case names and waits until the window shows it. Keys go
# to the window on X, and on Wayland through weston to the window it
# gave the focus.
open_modal() {
  local what=$1
  [ "$what" = idle ] && return 0
  local to=()
  [ "$kind" = x11 ] && to=(--window "$window")
  if [ "$what" = paste ]; then
    # The program waits for another program's text (xclip, stopped while
    # it holds the clipboard): nothing shows that it waits, so the wait
    # for it is a pause.
    printf 'held\n' | xclip -i -selection clipboard -quiet >/dev/null 2>&1 &
    clip_pid=$!
    wait_for xclip -o -selection clipboard || fail "xclip did not take the clipboard"
    kill -STOP "$clip_pid"
    xdotool key "${to[@]}" shift+Insert
    sleep 0.5
    return 0
  fi
  shot "$dir/before.png"
  if [ "$what" = dialog ]; then
    xdotool key "${to[@]}" F5  # Find
  else
    xdotool type "${to[@]}" --delay 20 "unsaved"
    xdotool key "${to[@]}" alt+F4  # asks whether to save
  fi
  changed() {
    shot "$dir/modal.png"
    [ "$(compare -metric AE "$dir/before.png" "$dir/modal.png" null: 2>&1)" -gt 2000 ]
  }
  wait_for changed || fail "$name: the window never showed the $what"
}

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# Ends the session one way (a signal to the program, or to the display's
# server: xTERM, xKILL) and checks how the program ended.
run_case() {
  name=$1 kind=$2
  local how=$3 modal=$4 want=$5
  dir=$out/$name
  rm -rf "$dir"
  mkdir -p "$dir"
  rm -f "$test_home/displayfd"
  start_xvfb 1024x768
  local server=$xvfb_pid
  if [ "$kind" = wayland ]; then
    start_weston
    server=$weston_pid
  fi
  launch
  open_modal "$modal"
  local before start
  before=$(cpu_ticks "$app")
  start=$(date +%s%N)
  case $how in
    x*) kill "-${how#x}" "$server" ;;
    *) kill "-$how" "$app" ;;
  esac
  local deadline=$((SECONDS + 10))
  while kill -0 "$timer" 2>/dev/null && [ $SECONDS -lt $deadline ]; do sleep 0.01; done
  local ms=$((($(date +%s%N) - start) / 1000000))
  if kill -0 "$timer" 2>/dev/null; then
    fail "$name: still running 10 s after the session ended ($(cpu_ticks "$app") ticks used)"
  fi
  wait "$timer" 2>/dev/null || true
  app=""
  for pid in $weston_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  weston_pid=""
  if [ -n "$clip_pid" ]; then
    kill -CONT "$clip_pid" 2>/dev/null || true
    kill "$clip_pid" 2>/dev/null || true
    wait "$clip_pid" 2>/dev/null || true
    clip_pid=""
  fi
  # (time writes a line of its own before a status other than 0.)
  read -r status user system < <(tail -n 1 "$dir/ended") || fail "$name: no record of the end"
  [ "$status" = "$want" ] || fail "$name: status $status, not $want; it said: $(cat "$dir/app.log")"
  [ "$ms" -lt 1000 ] || fail "$name: took $ms ms to end"
  local used
  used=$(awk -v u="$user" -v s="$system" -v b="$before" -v t="$ticks" 'BEGIN { print int((u + s - b / t) * 1000) }')
  [ "$used" -lt 500 ] || fail "$name: used $used ms of processor time after the end"
  if [ "$want" = 1 ]; then
    # On Wayland the library of the window's decorations may speak first.
    local said=$dir/app.log
    [ "$kind" = x11 ] || { grep -v -e 'plugin' "$dir/app.log" >"$dir/said.log" || true; said=$dir/said.log; }
    [ "$(cat "$said")" = "$lost_line" ] || fail "$name: it said: $(cat "$dir/app.log")"
  fi
  echo "  $name: status $status after $ms ms, $used ms of processor time"
}

for round in $(seq "$rounds"); do
  echo "round $round"
  run_case x-gone-idle x11 xTERM idle 1
  run_case x-killed-in-dialog x11 xKILL dialog 1
  run_case x-killed-in-box x11 xKILL box 1
  run_case sigterm-idle x11 TERM idle 143
  run_case sighup-in-dialog x11 HUP dialog 129
  run_case sigint-in-box x11 INT box 130
  run_case sigterm-in-paste x11 TERM paste 143
  run_case compositor-gone-idle wayland xTERM idle 1
  run_case compositor-killed-in-dialog wayland xKILL dialog 1
  run_case sigterm-on-wayland-in-box wayland TERM box 143
done
echo "ok: $out"

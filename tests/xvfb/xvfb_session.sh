#!/bin/bash
# SPDX-License-Identifier: MIT
# Shared pieces of the tests that drive the real program on a bare Xvfb
# server. Source it, then call start_xvfb and start_app; everything started
# here is stopped again on exit, by its own PID.
#   start_xvfb [WIDTHxHEIGHT]        a server of its own; exports DISPLAY
#   start_app OUT BIN [ARGS...]      the program with a fresh home; sets app, window, X, Y
#                                    (at TAMSA_SCALE=1 unless TAMSA_SCALE is set, even empty)
#   await CHECK [OUT]                polls screenshots ($OUT/screen.png) until CHECK passes
#   wait_for CHECK                   polls CHECK (any command) until it passes
#   require TOOL...                  ends the test as skipped (77) unless each is installed
#   stop_app                         ends the program started last and waits for it
#   fail WHAT                        ends the test as failed, saying what
# Every wait polls a condition against a deadline of tens of seconds, so a
# loaded machine (or the slow sanitizer build) only makes a test slower.

# A test without its tools is skipped with the reason, not failed:
# tools/setup.sh installs them all.
require() {
  local missing=""
  for tool in "$@"; do command -v "$tool" >/dev/null 2>&1 || missing="$missing $tool"; done
  [ -z "$missing" ] && return 0
  echo "SKIP: not installed:$missing (tools/setup.sh installs them)"
  exit 77
}
require Xvfb xdotool xdpyinfo import

xvfb_pid=""
app=""
test_home=$(mktemp -d)
xvfb_cleanup() {
  if [ -n "$app" ]; then kill "$app" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$test_home"
}
trap xvfb_cleanup EXIT

# The server picks a free display itself and writes its number to a pipe,
# so tests running side by side never race for one.
start_xvfb() {
  local size=${1:-1024x768}
  local fifo="$test_home/displayfd"
  mkfifo "$fifo"
  # -noreset: by default the server resets when its last client leaves, and
  # refuses new clients meanwhile (the program would start on a closed door).
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$fifo" >"$test_home/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local number=""
  read -r -t 60 number <"$fifo" || true
  [ -n "$number" ] || { echo "Xvfb did not start"; cat "$test_home/xvfb.log"; exit 1; }
  export DISPLAY=":$number"
  # On a loaded machine the server may take a while to answer its first client.
  wait_for xdpyinfo && return 0
  echo "Xvfb on $DISPLAY does not answer"; cat "$test_home/xvfb.log"; exit 1
}

start_app() {
  local out=$1 bin=$2
  shift 2
  mkdir -p "$out" "$test_home/.config/tamsa-edit"
  HOME=$test_home XDG_CONFIG_HOME=$test_home/.config TAMSA_SCALE=${TAMSA_SCALE-1} \
    SDL_AUDIODRIVER=dummy "$bin" "$@" >"$out/app.log" 2>&1 &
  app=$!
  window=""
  # Only a mapped window, and this program's: its geometry is then the one
  # it is shown with, and a window of a program stopped just before (which
  # the server may not have closed yet) is not taken for it.
  local deadline=$((SECONDS + 60))
  while [ $SECONDS -lt $deadline ]; do
    window=$(xdotool search --all --onlyvisible --pid "$app" --name "Tamsa Edit" 2>/dev/null | head -1) &&
      [ -n "$window" ] && break
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$window" ]; then
    echo "the window did not appear; the program said:"; cat "$out/app.log"
    xdpyinfo >/dev/null 2>&1 && echo "(the server on $DISPLAY answers)" || echo "(the server on $DISPLAY does not answer)"
    cp "$test_home/xvfb.log" "$out/xvfb.log" 2>/dev/null || true
    exit 1
  fi
  eval "$(xdotool getwindowgeometry --shell "$window")"
}

# Polls a command until it passes, for at most a minute.
wait_for() {
  local deadline=$((SECONDS + 60))
  while [ $SECONDS -lt $deadline ]; do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# Polls a screenshot until the check passes, for at most a minute.
await() {
  local check=$1 out=${2:-$out}
  local deadline=$((SECONDS + 60))
  while [ $SECONDS -lt $deadline ]; do
    import -window root "$out/screen.png"
    "$check" && return 0
    sleep 0.1
  done
  return 1
}

# Ends the program started last, by its PID, and waits until it is gone.
stop_app() { kill "$app" 2>/dev/null || true; wait "$app" 2>/dev/null || true; app=""; }

# A test may define its own, to leave more behind (a screenshot).
fail() { echo "FAIL: $*"; exit 1; }

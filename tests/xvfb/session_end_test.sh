#!/bin/bash
# The session ending under the real program: its X server killed, or a
# SIGTERM, SIGHUP or SIGINT sent to it, while it waits idle and while a
# dialog or a message box of its own runs. It must have ended within a
# second, with status 1 for a lost display (one line on stderr, under half
# a second of processor time after the loss) and 128 + the signal for a
# signal.
# Usage: session_end_test.sh path/to/tamsa-edit artifact-directory [ROUNDS]
set -euo pipefail
bin=$(realpath "$1")
mkdir -p "$2"
out=$(realpath "$2")
rounds=${3:-1}
. "$(dirname "$0")/xvfb_session.sh"
fail() { echo "FAIL: $*"; exit 1; }
ticks=$(getconf CLK_TCK)

# The program under /usr/bin/time, which writes how it ended ("STATUS
# USER SYSTEM") to $dir/ended; app is the program itself. SIGINT is given
# its default action back: a background job of a script starts with it
# ignored, and the program leaves an ignored signal ignored.
launch() {
  dir=$1
  mkdir -p "$dir" "$test_home/.config/tamsa-edit"
  rm -f "$dir/ended"
  HOME=$test_home XDG_CONFIG_HOME=$test_home/.config TAMSA_SCALE=1 SDL_AUDIODRIVER=dummy \
    env --default-signal=INT /usr/bin/time -o "$dir/ended" -f '%x %U %S' "$bin" >"$dir/app.log" 2>&1 &
  timer=$!
  app=""
  wait_for pgrep -P "$timer" -x tamsa-edit || fail "the program did not start"
  app=$(pgrep -P "$timer" -x tamsa-edit)
  shown() { xdotool search --all --onlyvisible --pid "$app" --name "Tamsa Edit"; }
  wait_for shown || fail "the window did not appear: $(cat "$dir/app.log")"
  window=$(shown | head -1)
}

# Opens what the case names and waits until the window shows it.
open_modal() {
  local what=$1
  [ "$what" = idle ] && return 0
  import -window "$window" "$dir/before.png"
  if [ "$what" = dialog ]; then
    xdotool key --window "$window" F5  # Find
  else
    xdotool type --window "$window" --delay 20 "unsaved"
    xdotool key --window "$window" alt+F4  # asks whether to save
  fi
  changed() {
    import -window "$window" "$dir/modal.png"
    [ "$(compare -metric AE "$dir/before.png" "$dir/modal.png" null: 2>&1)" -gt 2000 ]
  }
  wait_for changed || fail "$what: the window never showed it"
}

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# Ends the session one way and checks how the program ended.
run_case() {
  local name=$1 how=$2 modal=$3 want=$4
  rm -f "$test_home/displayfd"
  start_xvfb 800x600
  launch "$out/$name"
  open_modal "$modal"
  local before start
  before=$(cpu_ticks "$app")
  start=$(date +%s%N)
  case $how in
    xterm | xkill) kill "-${how#x}" "$xvfb_pid" ;;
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
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  # (time writes a line of its own before a status other than 0.)
  read -r status user system < <(tail -n 1 "$dir/ended") || fail "$name: no record of the end: $(cat "$dir/ended")"
  [ "$status" = "$want" ] || fail "$name: status $status, not $want; it said: $(cat "$dir/app.log")"
  [ "$ms" -lt 1000 ] || fail "$name: took $ms ms to end"
  local used=$(awk -v u="$user" -v s="$system" -v b="$before" -v t="$ticks" 'BEGIN { print int((u + s - b / t) * 1000) }')
  [ "$used" -lt 500 ] || fail "$name: used $used ms of processor time after the end"
  if [ "$want" = 1 ]; then
    [ "$(cat "$dir/app.log")" = "tamsa-edit: the connection to the display was lost" ] ||
      fail "$name: it said: $(cat "$dir/app.log")"
  fi
  echo "  $name: status $status after $ms ms, $used ms of processor time"
}

for round in $(seq "$rounds"); do
  echo "round $round"
  run_case display-gone-idle xterm idle 1
  run_case display-killed-in-dialog xkill dialog 1
  run_case display-killed-in-box xkill box 1
  run_case sigterm-idle TERM idle 143
  run_case sighup-in-dialog HUP dialog 129
  run_case sigint-in-box INT box 130
done
echo "ok: $out"

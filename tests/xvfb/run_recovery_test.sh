#!/bin/bash
# SPDX-License-Identifier: MIT
# Recovery copies in the real program on a bare Xvfb server. A file of LF
# lines (with a lone CR and a line longer than the editor edits) is typed
# into, and the program then ends under the user: kill -9 after a quiet
# spell, SIGTERM, SIGHUP, or its X server killed. The next start on the
# file asks whether to recover, Enter recovers the work, Save writes it byte
# for byte (the LF line ends kept), and a clean exit leaves no copy, so the
# start after asks nothing. A second program started on a file the first
# is changing is warned. Screenshots of both questions go to the artifact
# directory, and one of the question when the file changed on disk since.
# SIGTERM, SIGHUP and a lost X server tell the program that the session
# ends, and it writes the copy at once: it holds the last key typed.
# Usage: run_recovery_test.sh path/to/tamsa-edit artifact-directory
set -euo pipefail
bin=$(realpath "$1")
out=$2
. "$(dirname "$0")/xvfb_session.sh"
start_xvfb 1024x768
# The first of two programs is not the one xvfb_session.sh stops.
first=""
trap '[ -z "$first" ] || kill -KILL "$first" 2>/dev/null || true; xvfb_cleanup' EXIT
mkdir -p "$out"
out=$(cd "$out" && pwd)
export XDG_STATE_HOME="$test_home/state"
state="$XDG_STATE_HOME/tamsa-edit"
doc="$test_home/notes.txt"
long=$(printf 'l%.0s' $(seq 300))
original() { printf 'a\rb\n%s\nend\n' "$long"; }
recovered() { printf '%sa\rb\n%s\nend\n' "$1" "$long"; }
copies() { find "$state" -name '*.recovery' 2>/dev/null | wc -l; }
copy_holds() { [ "$(copies)" = 1 ] && grep -qa "^$1a" "$state"/*.recovery; }
shot() { import -window root "$out/$1.png"; }
program_ended() { ! kill -0 "$app" 2>/dev/null; }

# Ends the program as `how` says after typing `typed` at the start of the
# file; the copy must then hold what was typed, and the file be untouched.
type_and_end() {
  local how=$1 typed=$2
  original >"$doc"
  start_app "$out/$how" "$bin" "$doc"
  xdotool mousemove --window "$window" 4 28 click 1
  sleep 0.2
  xdotool type --delay 30 "${typed%?}"
  # The copy after a quiet spell holds all but the last key.
  wait_for copy_holds "${typed%?}" || { shot "$how-no-copy"; echo "$how: no copy after a quiet spell"; exit 1; }
  xdotool type "${typed: -1}"
  sleep 0.3
  case $how in
    kill9) sleep 2.5; kill -KILL "$app" ;;
    sigterm) kill -TERM "$app" ;;
    sighup) kill -HUP "$app" ;;
    xserver) kill -KILL "$xvfb_pid" ;;
  esac
  local deadline=$((SECONDS + 10))
  while ! program_ended && [ $SECONDS -lt $deadline ]; do sleep 0.05; done
  if ! program_ended; then
    kill -KILL "$app"
    echo "$how: the program did not end"
    exit 1
  fi
  wait "$app" 2>/dev/null || true
  app=""
  if [ "$how" = xserver ]; then
    rm -f "$test_home/displayfd"
    start_xvfb 1024x768
  fi
  copy_holds "$typed" || { echo "$how: the copy lacks the last key"; exit 1; }
  [ "$(cat "$doc" | od -c)" = "$(original | od -c)" ] || { echo "$how: the file was touched"; exit 1; }
}

# The next start asks; Enter recovers, F3 saves, Alt+F4 ends cleanly.
recover_and_save() {
  local how=$1 typed=$2
  start_app "$out/$how" "$bin" "$doc"
  sleep 1
  shot "$how-question"
  xdotool key Return
  sleep 0.3
  xdotool key F3
  recovered "$typed" >"$test_home/expected"
  wait_for cmp -s "$doc" "$test_home/expected" ||
    { shot "$how-failed"; echo "$how: Save did not write the recovered text"; od -c "$doc" | head; exit 1; }
  [ "$(copies)" = 0 ] || { echo "$how: the copy outlived the save"; exit 1; }
  xdotool key alt+F4
  wait_for program_ended || { echo "$how: Alt+F4 did not end the program"; exit 1; }
  wait "$app" 2>/dev/null || true
  app=""
}

for how in kill9 sigterm sighup xserver; do
  type_and_end "$how" zy
  recover_and_save "$how" zy
  echo "ok: $how"
done
cp "$out/kill9-question.png" "$out/recovery-question.png"

# A clean exit left no copy: the next start asks nothing, and Enter is a
# line break in the text.
original >"$doc"
start_app "$out/clean" "$bin" "$doc"
sleep 1
xdotool key x F3
wait_for cmp -s "$doc" <(printf 'x'; original) || { echo "clean: a question stood in the way"; exit 1; }
xdotool key alt+F4
wait_for program_ended
wait "$app" 2>/dev/null || true
app=""

# The file changed on disk since the copy: the question says so. Cancel
# keeps the copy and opens the file as it is now.
type_and_end kill9 zy
printf 'changed\n' >"$doc"
start_app "$out/changed" "$bin" "$doc"
sleep 1
shot changed-on-disk-question
xdotool key Escape
[ "$(copies)" = 1 ] || { echo "changed: Cancel did not keep the copy"; exit 1; }
xdotool key alt+F4
wait_for program_ended
wait "$app" 2>/dev/null || true
app=""
rm -f "$state"/*.recovery

# Two programs on one file: the second is warned while the first has
# unsaved changes; Escape (Cancel) leaves it without the file.
original >"$doc"
start_app "$out/first" "$bin" "$doc"
first=$app
xdotool mousemove --window "$window" 4 28 click 1
xdotool type --delay 30 "q"
wait_for copy_holds q || { echo "second: the first program kept no copy"; exit 1; }
start_app "$out/second" "$bin" "$doc"
second=$app
sleep 1
shot second-window-warning
xdotool key Escape
second_window=$window
title_is_nofile() { xdotool getwindowname "$second_window" | grep -q "(No-File)"; }
wait_for title_is_nofile || { echo "second: Cancel did not leave the document without a file"; exit 1; }
kill -KILL "$second" "$first"
wait "$second" "$first" 2>/dev/null || true
app=""
first=""
echo "ok: $out"

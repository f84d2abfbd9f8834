#!/bin/bash
# SPDX-License-Identifier: MIT
# The clipboard between the real program and another desktop program
# (xclip) on a bare Xvfb server: text put there with xclip pastes as the
# expected lines (with and without a final line end, with a character of
# Windows-1252 and one it lacks), checked in the file the program saves;
# lines marked and copied in the program read back through xclip as UTF-8
# with LF line ends; text offered as Latin-1 alone pastes too, and text
# holding NUL bytes pastes every line. While xclip is stopped a paste changes nothing and
# xclip keeps the clipboard; xclip stopped for a while, but less than the
# program waits, has its text pasted; a text of megabytes (which xclip
# sends in parts) pastes whole. A text of more lines than a document holds
# is refused with a message, also one of more lines than the program takes
# in (88,000). A text sent in parts without end, or one larger than any
# paste can take, is given up (the program's memory stays near where it
# was) and changes nothing, its owner keeping the clipboard; the large one
# is told of with a message too.
# Usage: run_clipboard_test.sh path/to/tamsa-edit artifact-directory path/to/slow_clipboard_owner
set -euo pipefail
bin=$(realpath "$1")
out=$2
slow_owner=$(realpath "$3")
. "$(dirname "$0")/xvfb_session.sh"
require xclip
start_xvfb 1024x768
mkdir -p "$out"
out=$(cd "$out" && pwd)
saved="$test_home/pasted.txt"

# xclip serves the text in the foreground until another program takes the
# clipboard; stopped by its PID once the program has pasted (and saved).
# It offers UTF8_STRING, or the form given as a second argument alone.
offer_pid=""
offer() {
  printf "$1" >"$test_home/offer"
  offer_file "$test_home/offer" "${2:-UTF8_STRING}"
}
offer_file() {
  xclip -i -selection clipboard -t "${2:-UTF8_STRING}" -quiet <"$1" >/dev/null 2>&1 &
  offer_pid=$!
  wait_for clipboard_holds "$1" "${2:-UTF8_STRING}" || { echo "xclip did not take the clipboard"; exit 1; }
}
clipboard_holds() { cmp -s <(xclip -o -selection clipboard -t "${2:-UTF8_STRING}" 2>/dev/null) "$1"; }
# A stopped xclip takes its SIGTERM once continued.
stop_offer() {
  if [ -n "$offer_pid" ]; then
    kill "$offer_pid" 2>/dev/null || true; kill -CONT "$offer_pid" 2>/dev/null || true
    wait "$offer_pid" 2>/dev/null || true; offer_pid=""
  fi
}
trap 'stop_offer; xvfb_cleanup' EXIT

# Waits until the saved file holds exactly these bytes (printf notation).
expect_saved() {
  printf "$1" >"$test_home/expected"
  expect_saved_file "$test_home/expected"
}
expect_saved_file() {
  wait_for cmp -s "$saved" "$1" && return 0
  import -window root "$out/screen.png"
  echo "the saved file is not what was pasted; see $out/screen.png"
  [ -e "$saved" ] && od -c "$saved" | head -20 || echo "(no file)"
  exit 1
}

cd "$test_home"
# The whole read of another program's text is cut to four seconds (from
# its usual fifteen), so that an owner that never ends is given up quickly.
export TAMSA_CLIPBOARD_READ_MS=4000
# Under AddressSanitizer freed memory is held back (its quarantine, 256 MB by
# default), which a text read part by part and dropped would fill: the
# memory measured below is to be the program's own.
[ -n "${ASAN_OPTIONS:-}" ] && export ASAN_OPTIONS="$ASAN_OPTIONS:quarantine_size_mb=16"
start_app "$out" "$bin"
xdotool mousemove --window "$window" 200 150 click 1
sleep 0.2

# Text without a final line end, with é (in Windows-1252) and → (not): the
# lines go above the empty line of the new document. Saved through the
# Save dialog under a name of the test's own.
offer 'one\ntwo\ncaf\xc3\xa9 \xe2\x86\x92 x'
xdotool key --window "$window" shift+Insert
xdotool key --window "$window" F3
sleep 0.3
xdotool type --delay 20 "pasted.txt"
xdotool key Return
expect_saved 'one\r\ntwo\r\ncaf\xe9 ? x\r\n\r\n'
stop_offer

# The pasted lines are the block: copied, another program reads them as
# UTF-8 with LF.
xdotool key --window "$window" ctrl+Insert
printf 'one\ntwo\ncaf\xc3\xa9 ? x\n' >"$test_home/copy"
wait_for clipboard_holds "$test_home/copy" ||
  { echo "xclip read $(xclip -o -selection clipboard 2>/dev/null | od -An -c) from the program's copy"; exit 1; }

# Text with a final line end gains no empty line; it goes above the
# caret's line, the first of the document after Ctrl+Home.
offer 'x\ny\n'
xdotool key --window "$window" ctrl+Home shift+Insert F3
expect_saved 'x\r\ny\r\none\r\ntwo\r\ncaf\xe9 ? x\r\n\r\n'
stop_offer

# xclip stopped: the program waits for it a few seconds, then pastes
# nothing; the Save queued behind the paste shows the document unchanged.
# Continued, xclip still holds the clipboard with its text.
cp "$saved" "$test_home/before"
offer 'kept\n'
kill -STOP "$offer_pid"
rm "$saved"
xdotool key --window "$window" shift+Insert F3
expect_saved_file "$test_home/before"
kill -CONT "$offer_pid"
wait_for clipboard_holds "$test_home/offer" ||
  { echo "after the paste xclip read $(xclip -o -selection clipboard 2>/dev/null | od -An -c)"; exit 1; }

# xclip stopped for two seconds, less than the program waits: its text,
# sent once it continues, is pasted.
kill -STOP "$offer_pid"
rm "$saved"
xdotool key --window "$window" shift+Insert F3
sleep 2
kill -CONT "$offer_pid"
expect_saved 'x\r\ny\r\nkept\r\none\r\ntwo\r\ncaf\xe9 ? x\r\n\r\n'
stop_offer

# 5 MB of text, pasted at the top: xclip sends it in parts, and every
# line arrives.
awk 'BEGIN { for (i = 0; i < 20000; i++) printf "%06d%0249d\n", i, 0 }' >"$test_home/large"
{ sed 's/$/\r/' "$test_home/large"; cat "$saved"; } >"$test_home/expected"
offer_file "$test_home/large"
xdotool key --window "$window" ctrl+Home shift+Insert F3
expect_saved_file "$test_home/expected"
stop_offer

# Texts of more lines than a document holds, within what the program takes
# in (40,000) and beyond it (88,000): the paste is refused with a message,
# which Return closes before the Save; xclip keeps the clipboard.
for count in 40000 88000; do
  awk -v n=$count 'BEGIN { for (i = 0; i < n; i++) print i }' >"$test_home/many"
  offer_file "$test_home/many"
  cp "$saved" "$test_home/before"
  rm "$saved"
  xdotool key --window "$window" ctrl+Home shift+Insert
  sleep 1
  import -window root "$out/refused-$count.png"
  xdotool key --window "$window" Return F3
  expect_saved_file "$test_home/before"
  clipboard_holds "$test_home/many" || { echo "xclip lost the clipboard of $count lines"; exit 1; }
  stop_offer
done

# A program that offers Latin-1 (STRING) alone, or only the form of its
# choice (TEXT), has its text pasted too.
offer 'caf\xe9\n' STRING
xdotool key --window "$window" ctrl+Home shift+Insert F3
{ printf 'caf\xe9\r\n'; cat "$test_home/expected"; } >"$test_home/expected-latin1"
expect_saved_file "$test_home/expected-latin1"
stop_offer
offer 'text\n' TEXT
xdotool key --window "$window" ctrl+Home shift+Insert F3
{ printf 'text\r\n'; cat "$test_home/expected-latin1"; } >"$test_home/expected"
expect_saved_file "$test_home/expected"
stop_offer

# A text holding NUL bytes has every line pasted, each NUL taken in as "?".
offer 'n\x00ul\n\x00\nafter\n'
xdotool key --window "$window" ctrl+Home shift+Insert F3
{ printf 'n?ul\r\n?\r\nafter\r\n'; cat "$test_home/expected"; } >"$test_home/expected-nul"
expect_saved_file "$test_home/expected-nul"
stop_offer

# A slow owner that hands its text over in parts: started in the
# background, it holds the clipboard while it runs.
owner_pid=""
start_owner() {
  coproc OWNER { exec "$slow_owner" "$@"; }
  owner_pid=$OWNER_PID
  read -r -t 30 ready <&"${OWNER[0]}" && [ "$ready" = ready ] || { echo "the slow owner did not start"; exit 1; }
}
stop_owner() {
  kill "$owner_pid" 2>/dev/null || true; wait "$owner_pid" 2>/dev/null || true; owner_pid=""
}
trap 'stop_offer; [ -z "$owner_pid" ] || stop_owner; xvfb_cleanup' EXIT
# The paste changes nothing (the Save queued behind it shows the document
# as it was), and the owner still holds the clipboard. With "told", the
# refusal's message is closed with Return before the Save.
expect_paste_refused() {
  cp "$saved" "$test_home/before"
  rm "$saved"
  xdotool key --window "$window" ctrl+Home shift+Insert
  [ "${1:-}" = told ] && xdotool key --window "$window" Return
  xdotool key --window "$window" F3
  expect_saved_file "$test_home/before"
  kill -0 "$owner_pid" 2>/dev/null || { echo "the program took the clipboard from its owner"; exit 1; }
}
rss_kb() { awk '/^VmRSS/ { print $2 }' "/proc/$app/status"; }
peak_kb() { awk '/^VmHWM/ { print $2 }' "/proc/$app/status"; }

# A part every half second, without end: given up once the whole read's
# time has passed.
start_owner 6000 500 0
expect_paste_refused
stop_owner

# 300 MB in lines of 60 characters, far more lines than a paste can take:
# nothing of it is kept past the first lines, only its lines are counted,
# and the refusal says so.
before=$(rss_kb)
start_owner 1000000 0 300
expect_paste_refused told
stop_owner
if [ $(($(peak_kb) - before)) -gt 50000 ]; then
  echo "memory went from $before kB to a peak of $(peak_kb) kB (now $(rss_kb) kB) for a refused text"; exit 1
fi
import -window root "$out/screen.png"
echo "ok: $out/screen.png"

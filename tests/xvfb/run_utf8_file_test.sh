#!/bin/bash
# SPDX-License-Identifier: MIT
# A UTF-8 file of Greek text in the real program on a bare Xvfb server: it
# opens with its notice; an "é" typed and Greek pasted from another program
# (xclip) go in as UTF-8, so the file saved is valid UTF-8 and every byte is
# as expected; the line copied reads back through xclip as the Greek text
# it is.
# Usage: run_utf8_file_test.sh path/to/tamsa-edit artifact-directory
set -euo pipefail
bin=$(realpath "$1")
out=$2
. "$(dirname "$0")/xvfb_session.sh"
require xclip convert
start_xvfb 1024x768
mkdir -p "$out"
out=$(cd "$out" && pwd)

offer_pid=""
stop_offer() {
  if [ -n "$offer_pid" ]; then kill "$offer_pid" 2>/dev/null || true; wait "$offer_pid" 2>/dev/null || true; offer_pid=""; fi
}
trap 'stop_offer; xvfb_cleanup' EXIT

file="$test_home/greek.txt"
printf '\xce\xb1\xce\xb2\xce\xb3 caf\xc3\xa9\r\nend\r\n' >"$file"
cd "$test_home"
start_app "$out" "$bin" greek.txt

# The notice is a message box, its caption bar in the active colour.
notice_shown() {
  [ "$(convert "$out/screen.png" -fill white -opaque '#000080' -fill black +opaque white \
        -format '%[fx:mean>0.002]' info:)" = 1 ]
}
await notice_shown || { echo "no notice over the Greek file; see $out/screen.png"; exit 1; }
cp "$out/screen.png" "$out/notice.png"
xdotool key --window "$window" Return

# "é" typed at the start of the first line; Greek from xclip pasted above
# the second; saved.
xdotool type --window "$window" --delay 50 'é'
printf '\xce\xb4\xce\xb5\n' >"$test_home/offer"
xclip -i -selection clipboard -t UTF8_STRING -quiet <"$test_home/offer" >/dev/null 2>&1 &
offer_pid=$!
clipboard_offered() { cmp -s <(xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null) "$test_home/offer"; }
wait_for clipboard_offered || { echo "xclip did not take the clipboard"; exit 1; }
xdotool key --window "$window" Down shift+Insert F3
printf '\xc3\xa9\xce\xb1\xce\xb2\xce\xb3 caf\xc3\xa9\r\n\xce\xb4\xce\xb5\r\nend\r\n' >"$test_home/expected"
if ! wait_for cmp -s "$file" "$test_home/expected"; then
  import -window root "$out/screen.png"
  echo "the saved file is not what was typed and pasted; see $out/screen.png"
  od -c "$file" | head -10
  exit 1
fi
iconv -f UTF-8 -t UTF-8 "$file" >/dev/null || { echo "the saved file is not valid UTF-8"; exit 1; }
stop_offer

# The first line marked and copied: another program reads it as UTF-8.
xdotool key --window "$window" shift+Delete ctrl+Home shift+Down ctrl+Insert
printf '\xc3\xa9\xce\xb1\xce\xb2\xce\xb3 caf\xc3\xa9\n' >"$test_home/copy"
copied() { cmp -s <(xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null) "$test_home/copy"; }
wait_for copied ||
  { echo "xclip read $(xclip -o -selection clipboard 2>/dev/null | od -An -c) from the program's copy"; exit 1; }
import -window root "$out/screen.png"
echo "ok: $out/notice.png $out/screen.png"

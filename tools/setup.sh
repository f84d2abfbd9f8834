#!/bin/sh
# SPDX-License-Identifier: MIT
# Installs what building and testing Tamsa Edit needs on Debian 12, and
# nothing when it is all there. Uses sudo when not run as root.
set -eu
packages="build-essential cmake pkg-config libsdl2-dev libfreetype-dev libfontconfig-dev
  libpng-dev googletest libgtest-dev libgmock-dev libbenchmark-dev fonts-terminus-otb
  xvfb xdotool imagemagick x11-utils xclip libcairo2-dev libcups2-dev libpaper-dev
  poppler-utils cups-ipp-utils avahi-daemon dbus iproute2 clang libclang-rt-14-dev libxdamage-dev libxtst-dev
  x11-xserver-utils weston wl-clipboard desktop-file-utils appstream man-db libxml2-utils"
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
# Daemons among the packages (Avahi, D-Bus) must not start on installation:
# the tests start them themselves, on the loopback interface only.
policy=/usr/sbin/policy-rc.d
if [ ! -e "$policy" ]; then
  trap '$sudo rm -f "$policy"' EXIT
  printf '#!/bin/sh\nexit 101\n' | $sudo tee "$policy" >/dev/null
  $sudo chmod 755 "$policy"
fi
# shellcheck disable=SC2086
$sudo apt-get install -y -q --no-install-recommends $missing

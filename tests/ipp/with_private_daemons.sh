#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs a command (the CUPS driver's tests) beside daemons of its own, in a
# network namespace of its own where the loopback interface is the only
# one: a D-Bus bus and an Avahi daemon that ippeveprinter needs to start
# and to advertise its printers (which libcups then finds by name, as it
# finds any printer on the network). Nothing of the machine's own is used
# or touched: the bus is a unix socket in a scratch directory, Avahi's
# run directory is a scratch one mounted over /run/avahi-daemon in a mount
# namespace of its own, and no packet can leave the namespace. No CUPS
# server is used: CUPS_SERVER names none; HOME is a scratch directory
# (TAMSA_TEST_HOME names it).
#
# As root the namespaces are made directly; otherwise in a user namespace
# where the user is root. When a tool is missing, or the namespaces cannot
# be made, the run is skipped (status 77) with the reason.
#
# Usage: with_private_daemons.sh command [arguments]
set -eu
[ $# -ge 1 ] || { echo "usage: $0 command [arguments]" >&2; exit 2; }

skip() {
  echo "SKIPPED: $*"
  exit 77
}

if [ "${TAMSA_IN_PRIVATE_NET:-}" != 1 ]; then
  for tool in ippeveprinter dbus-daemon avahi-daemon unshare ip mount; do
    command -v "$tool" >/dev/null 2>&1 || PATH="$PATH:/usr/sbin:/sbin" command -v "$tool" >/dev/null 2>&1 ||
      skip "$tool is not installed (tools/setup.sh installs it)"
  done
  if [ "$(id -u)" -eq 0 ]; then userns=""; else userns="--map-root-user"; fi
  unshare $userns --net --mount --propagation private true 2>/dev/null ||
    skip "no network and mount namespace can be made here (unshare $userns --net --mount)"
  export TAMSA_IN_PRIVATE_NET=1 TAMSA_USER_NAMESPACE="$userns"
  export PATH="$PATH:/usr/sbin:/sbin"
  exec unshare $userns --net --mount --propagation private "$0" "$@"
fi

# Inside the namespaces.
userns="${TAMSA_USER_NAMESPACE:-}"
work="$(mktemp -d "${TMPDIR:-/tmp}/tamsa-daemons-XXXXXX")"
dbus_pid=""
avahi_pid=""

stop_pid() {  # stops one process we started, by its id, and waits for it
  pid="$1"
  kill "$pid" 2>/dev/null || return 0
  i=0
  while kill -0 "$pid" 2>/dev/null && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
  kill -9 "$pid" 2>/dev/null || true
}

cleanup() {
  [ -n "$avahi_pid" ] && stop_pid "$avahi_pid"
  [ -n "$dbus_pid" ] && stop_pid "$dbus_pid"
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

ip link set lo up

cat >"$work/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$work/system_bus_socket</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
CONF
dbus_pid="$(dbus-daemon --config-file="$work/bus.conf" --fork --print-pid)"
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$work/system_bus_socket"

mkdir -p "$work/avahi-run" /run/avahi-daemon
mount --bind "$work/avahi-run" /run/avahi-daemon
cat >"$work/avahi-daemon.conf" <<'CONF'
[server]
allow-interfaces=lo
use-ipv4=yes
use-ipv6=no
enable-dbus=yes
[wide-area]
enable-wide-area=no
[publish]
publish-workstation=no
publish-hinfo=no
publish-domain=no
[reflector]
enable-reflector=no
[rlimits]
CONF
avahi-daemon -f "$work/avahi-daemon.conf" --no-drop-root --no-chroot --no-rlimits \
  >"$work/avahi.log" 2>&1 &
avahi_pid=$!
i=0
until grep -q "Server startup complete" "$work/avahi.log" 2>/dev/null; do
  i=$((i + 1))
  if ! kill -0 "$avahi_pid" 2>/dev/null || [ $i -ge 600 ]; then
    # Outside a root's namespace Avahi cannot own its run directory: the
    # printers then start without it and are reached by their URIs only.
    [ "$userns" ] || { echo "with_private_daemons: Avahi did not start:" >&2; cat "$work/avahi.log" >&2; exit 1; }
    echo "with_private_daemons: Avahi cannot run in a user namespace; printers are not found by name"
    stop_pid "$avahi_pid"
    avahi_pid=""
    export TAMSA_TEST_NO_DNSSD=1
    break
  fi
  sleep 0.1
done

# A home of its own, where a test saves a user's printer options
# (.cups/lpoptions) as lpoptions would.
mkdir -p "$work/home"
export HOME="$work/home" TAMSA_TEST_HOME="$work/home"
export CUPS_SERVER="$work/no-cups-server.sock"
status=0
timeout 600 "$@" || status=$?
exit $status

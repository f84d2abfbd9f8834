#!/bin/sh
# Runs a command (the CUPS driver's tests) where ippeveprinter can start:
# it needs a running Avahi daemon, and Avahi needs the system D-Bus.
#
#   - An Avahi daemon that already runs is used as it is when it serves the
#     loopback interface only; one that serves other interfaces too is left
#     alone, and the printers advertise nothing (TAMSA_IPP_ADVERTISE=off
#     gives them "-r off"), so that no announcement leaves the machine.
#   - Otherwise, as root, the system D-Bus (when none runs) and an Avahi
#     daemon with a configuration of its own that serves the loopback
#     interface only are started, checked, and stopped again by their
#     process ids on every way out.
#   - Otherwise, not root, the printers advertise nothing; ippeveprinter
#     then still needs the system D-Bus, and without one the run fails with
#     a message that says so.
#
# One run at a time on the machine (the daemons are the system's): the
# others wait for the lock. No CUPS server is used: CUPS_SERVER names none.
set -eu
[ $# -ge 1 ] || { echo "usage: $0 command [arguments]" >&2; exit 2; }

lock="${TMPDIR:-/tmp}/tamsa-mdns-daemons.lock"
exec 9>>"$lock"
# The waits below stay within ctest's limit of 1200 seconds, so that this
# script, not ctest, ends the run and the daemons are always stopped. They
# are long because a loaded machine and the sanitizer build are slow, and
# other runs on the same machine may be queued for the lock.
if ! flock -w 600 9; then
  echo "with_mdns_daemons: another run kept the lock for 10 minutes" >&2
  exit 1
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/tamsa-mdns-XXXXXX")"
started_dbus=""
started_avahi=""

stop_pid() {  # stops one process we started, by its id, and waits for it
  pid="$1"
  kill "$pid" 2>/dev/null || return 0
  i=0
  while kill -0 "$pid" 2>/dev/null && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
  kill -9 "$pid" 2>/dev/null || true
}

cleanup() {
  [ -n "$started_avahi" ] && stop_pid "$started_avahi"
  [ -n "$started_dbus" ] && { stop_pid "$started_dbus"; rm -f /run/dbus/pid /run/dbus/system_bus_socket; }
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

# True when mDNS (224.0.0.251, FB0000E0 in /proc/net/igmp) is joined on no
# interface but lo.
mdns_on_loopback_only() {
  awk '/^[0-9]/ { dev = $2 } /FB0000E0/ && dev != "lo" { other = 1 } END { exit other }' /proc/net/igmp
}

system_bus_runs() {
  [ -S /run/dbus/system_bus_socket ] &&
    timeout 30 dbus-send --system --dest=org.freedesktop.DBus --print-reply / \
      org.freedesktop.DBus.GetId >/dev/null 2>&1
}

advertise=on
if avahi-daemon --check 2>/dev/null; then
  if ! mdns_on_loopback_only; then
    echo "with_mdns_daemons: the running Avahi daemon serves other interfaces: the printers advertise nothing"
    advertise=off
  fi
elif [ "$(id -u)" -eq 0 ]; then
  if ! system_bus_runs; then
    mkdir -p /run/dbus
    rm -f /run/dbus/pid /run/dbus/system_bus_socket
    started_dbus="$(dbus-daemon --system --fork --print-pid)"
  fi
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
publish-addresses=no
publish-domain=no
[reflector]
enable-reflector=no
[rlimits]
CONF
  avahi-daemon -f "$work/avahi-daemon.conf" -D --no-drop-root --no-rlimits
  i=0
  until [ -s /run/avahi-daemon/pid ] && avahi-daemon --check 2>/dev/null; do
    i=$((i + 1))
    [ $i -lt 600 ] || { echo "with_mdns_daemons: Avahi did not start in a minute" >&2; exit 1; }
    sleep 0.1
  done
  started_avahi="$(cat /run/avahi-daemon/pid)"
  if ! mdns_on_loopback_only; then
    echo "with_mdns_daemons: Avahi joined mDNS beyond the loopback interface; stopped" >&2
    exit 1
  fi
elif system_bus_runs; then
  echo "with_mdns_daemons: no Avahi daemon and not root: the printers advertise nothing"
  advertise=off
else
  echo "with_mdns_daemons: ippeveprinter needs the system D-Bus, which only root can start here" >&2
  exit 1
fi

export TAMSA_IPP_ADVERTISE="$advertise"
export CUPS_SERVER="$work/no-cups-server.sock"
status=0
timeout 300 "$@" || status=$?
exit $status

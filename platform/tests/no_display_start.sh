#!/bin/bash
# Starts a program without a display, once with DISPLAY unset and once with
# a display that no server answers, and checks each time that it ends with
# a non-zero status, prints nothing on standard output and one line on
# standard error that names the display.
# Usage: no_display_start.sh <program> <scratch folder>
set -u
app=$1 scratch=$2
name=$(basename "$app")
rm -rf "$scratch" && mkdir -p "$scratch"
export ORVEX_CONFIG="$scratch/settings.conf" XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config"
# A display number with neither a socket nor a lock file: no server there.
free=4000
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ]; do free=$((free + 1)); done
failed=0
check() {  # <what> <expected line> <env settings...>
  local what=$1 expected=$2
  shift 2
  env -u WAYLAND_DISPLAY "$@" timeout 60 "$app" >"$scratch/stdout.txt" 2>"$scratch/stderr.txt"
  local status=$?
  if [ $status -eq 0 ] || [ $status -eq 124 ]; then
    echo "$what: $name ended with $status" >&2
    failed=1
  fi
  if [ -s "$scratch/stdout.txt" ]; then
    echo "$what: $name printed on standard output:" >&2
    cat "$scratch/stdout.txt" >&2
    failed=1
  fi
  if [ "$(cat "$scratch/stderr.txt")" != "$expected" ]; then
    echo "$what: standard error was not the one line '$expected' but:" >&2
    cat "$scratch/stderr.txt" >&2
    failed=1
  fi
}
check "DISPLAY unset" "$name: cannot open a display: DISPLAY is not set" -u DISPLAY
check "DISPLAY=:$free" "$name: cannot open display \":$free\"" DISPLAY=":$free"
exit $failed

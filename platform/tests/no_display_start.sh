#!/bin/bash
# Starts a program without a display, once with DISPLAY unset and once with
# a display that no server answers, and once more with DISPLAY unset and two
# words that are not UTF-8 (file names in Latin-1), and checks each time
# that it ends with a non-zero status that is not a crash's, prints nothing
# on standard output and one line on standard error that names the display.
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
check() {  # <what> <expected line> <env settings...> [-- <arguments...>]
  local what=$1 expected=$2
  shift 2
  local settings=() arguments=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do settings+=("$1"); shift; done
  [ $# -gt 0 ] && shift && arguments=("$@")
  env -u WAYLAND_DISPLAY "${settings[@]}" timeout 60 "$app" "${arguments[@]}" >"$scratch/stdout.txt" 2>"$scratch/stderr.txt"
  local status=$?
  if [ $status -eq 0 ] || [ $status -eq 124 ] || { [ $status -gt 128 ] && [ $status -lt 160 ]; }; then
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
check "DISPLAY unset, two Latin-1 words" "$name: cannot open a display: DISPLAY is not set" -u DISPLAY -- $'\xb5' $'\xe8'
exit $failed

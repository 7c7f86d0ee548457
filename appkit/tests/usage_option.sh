#!/bin/bash
# Asks a program for its usage, with --help and with -h, without a display:
# each time it ends with status 0, prints its usage line and one line per
# option on standard output, nothing on standard error, and writes no
# settings file.
# Usage: usage_option.sh <program> <scratch folder>
set -u
app=$1 scratch=$2
name=$(basename "$app")
rm -rf "$scratch" && mkdir -p "$scratch"
export ORVEX_CONFIG="$scratch/settings.conf" XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config"
failed=0
for option in --help -h; do
  env -u DISPLAY -u WAYLAND_DISPLAY timeout 60 "$app" "$option" >"$scratch/stdout.txt" 2>"$scratch/stderr.txt"
  status=$?
  if [ $status -ne 0 ]; then
    echo "$option: $name ended with $status" >&2
    failed=1
  fi
  first=$(head -n 1 "$scratch/stdout.txt")
  case "$first" in
    "Usage: $name [-h] ["*"]") ;;
    *)
      echo "$option: the first line was not $name's usage line but '$first'" >&2
      failed=1
      ;;
  esac
  if ! grep -q -- '^  -h, --help  *[a-z]' "$scratch/stdout.txt"; then
    echo "$option: no line for -h, --help:" >&2
    cat "$scratch/stdout.txt" >&2
    failed=1
  fi
  if [ -s "$scratch/stderr.txt" ]; then
    echo "$option: $name printed on standard error:" >&2
    cat "$scratch/stderr.txt" >&2
    failed=1
  fi
  if [ -e "$ORVEX_CONFIG" ]; then
    echo "$option: $name wrote a settings file" >&2
    failed=1
  fi
done
exit $failed

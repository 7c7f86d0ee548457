#!/bin/bash
# Asks a program for its usage, with --help and with -h, without a display:
# each time it ends with status 0, prints its usage line and one line per
# option on standard output, nothing on standard error, and writes no
# settings file. Then gives it an option it does not know (--bogus, -z, and
# one after a file's name): it ends with a status that is neither 0 nor a
# crash's, prints nothing on standard output, names the option on the first
# line of standard error with the usage after it, and writes no settings
# file.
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
for words in "--bogus" "-z" "swing.ovx --bogus"; do
  # shellcheck disable=SC2086
  env -u DISPLAY -u WAYLAND_DISPLAY timeout 60 "$app" $words >"$scratch/stdout.txt" 2>"$scratch/stderr.txt"
  status=$?
  option=${words##* }
  if [ $status -eq 0 ] || [ $status -eq 124 ] || { [ $status -gt 128 ] && [ $status -lt 160 ]; }; then
    echo "$words: $name ended with $status" >&2
    failed=1
  fi
  if [ -s "$scratch/stdout.txt" ]; then
    echo "$words: $name printed on standard output:" >&2
    cat "$scratch/stdout.txt" >&2
    failed=1
  fi
  first=$(head -n 1 "$scratch/stderr.txt")
  second=$(sed -n 2p "$scratch/stderr.txt")
  if [ "$first" != "$name: unknown option '$option'" ]; then
    echo "$words: the first line on standard error was not \"$name: unknown option '$option'\" but:" >&2
    cat "$scratch/stderr.txt" >&2
    failed=1
  fi
  case "$second" in
    "Usage: $name [-h] ["*"]") ;;
    *)
      echo "$words: the usage did not follow on standard error but '$second'" >&2
      failed=1
      ;;
  esac
  if [ -e "$ORVEX_CONFIG" ]; then
    echo "$words: $name wrote a settings file" >&2
    failed=1
  fi
done
exit $failed

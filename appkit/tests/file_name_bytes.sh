#!/bin/bash
# Starts a program on a display with files whose names are not UTF-8 (Latin-1
# bytes, as older systems wrote them): a file "caf\xe9" in a folder
# "J\xfcrgen", given by its path, two files "\xb5" and "\xe8" (with the
# sample's extension) given by their names alone (two such words once
# crashed the programs), and two named with forms UTF-8 forbids: one past
# U+10FFFF ("\xf4\x90\x80\x80") and an old 6-byte form. Each time the
# program opens the file, writes its first picture and exits with 0, and
# standard error holds no toolkit complaint. A program that shows a message
# instead (the file did not open) ends at once in such a scripted run,
# the message on standard error, so a failure is known within seconds.
# Usage: file_name_bytes.sh <program> <sample> <scratch folder>
set -u
app=$1 sample=$2 scratch=$3
name=$(basename "$app")
ext=${sample##*.}
rm -rf "$scratch" && mkdir -p "$scratch"
export ORVEX_CONFIG="$scratch/settings.conf" XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config"
mkdir -p "$scratch/J"$'\xfc'"rgen" "$scratch/words" "$scratch/forbidden"
cp "$sample" "$scratch/J"$'\xfc'"rgen/caf"$'\xe9'".$ext"
cp "$sample" "$scratch/words/"$'\xb5'".$ext"
cp "$sample" "$scratch/words/"$'\xe8'".$ext"
cp "$sample" "$scratch/forbidden/"$'\xf4\x90\x80\x80'".$ext"
cp "$sample" "$scratch/forbidden/"$'\xfe\xbf\xbf\xbf\xbf\xbf\xbf'".$ext"
failed=0
run() {  # <what> <folder> <arguments...>
  local what=$1 folder=$2
  shift 2
  export ORVEX_FIRST_IMAGE="$scratch/first.png"
  rm -f "$ORVEX_FIRST_IMAGE"
  (cd "$folder" && timeout 120 "$app" "$@") >"$scratch/stdout.txt" 2>"$scratch/stderr.txt"
  local status=$?
  if [ $status -eq 3 ]; then
    echo "$what: $name showed a message in place of the picture:" >&2
    grep "shown in a scripted run" "$scratch/stderr.txt" >&2
    failed=1
  elif [ $status -ne 0 ]; then
    echo "$what: $name ended with $status" >&2
    failed=1
  fi
  if ! [ -s "$ORVEX_FIRST_IMAGE" ]; then
    echo "$what: $name drew nothing: the file did not open" >&2
    failed=1
  fi
  if grep -E "toolkit check failed|(Gtk|GLib|GLib-GObject|Gdk)-(CRITICAL|WARNING|ERROR)" "$scratch/stderr.txt" >&2; then
    echo "$what: the toolkit complained (above)" >&2
    failed=1
  fi
}
run "a Latin-1 path" "$scratch" "$scratch/J"$'\xfc'"rgen/caf"$'\xe9'".$ext"
run "two Latin-1 words" "$scratch/words" $'\xb5'".$ext" $'\xe8'".$ext"
run "a name past U+10FFFF" "$scratch" "$scratch/forbidden/"$'\xf4\x90\x80\x80'".$ext"
run "a name in an old 6-byte form" "$scratch/forbidden" $'\xfe\xbf\xbf\xbf\xbf\xbf\xbf'".$ext"
exit $failed

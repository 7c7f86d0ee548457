#!/bin/bash
# Starts Kestromapp on the bundled sample kick, lets it save its first
# picture and exit, and checks the exit code and the picture.
# Usage: kestromapp_smoke.sh <Kestromapp> <sample> <scratch folder>
set -u
app=$1 sample=$2 scratch=$3
rm -rf "$scratch" && mkdir -p "$scratch"
export ORVEX_CONFIG="$scratch/kestrom.conf" XDG_DATA_HOME="$scratch/data"
export ORVEX_FIRST_IMAGE="$scratch/first.png"
timeout 120 "$app" "$sample" 2>"$scratch/stderr.txt"
status=$?
cat "$scratch/stderr.txt" >&2
if [ $status -ne 0 ]; then
  echo "Kestromapp ended with $status" >&2
  exit 1
fi
if ! [ -s "$ORVEX_FIRST_IMAGE" ]; then
  echo "Kestromapp drew nothing" >&2
  exit 1
fi
if grep -E "(Gtk|GLib|GLib-GObject|Gdk)-(CRITICAL|WARNING)" "$scratch/stderr.txt" >&2; then
  echo "Kestromapp: the toolkit complained at start (above)" >&2
  exit 1
fi
echo "first picture: $ORVEX_FIRST_IMAGE"

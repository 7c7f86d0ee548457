#!/bin/bash
# Starts Orvexapp on the bundled sample, lets it save its first picture and
# exit, and checks the exit code, the picture, and that GTK and GLib had
# nothing to complain of (a critical or warning means a control was given
# less room than it needs, or a call the toolkit refused).
# Usage: orvexapp_smoke.sh <Orvexapp> <sample> <scratch folder>
set -u
app=$1 sample=$2 scratch=$3
rm -rf "$scratch" && mkdir -p "$scratch"
export ORVEX_CONFIG="$scratch/orvex.conf" XDG_DATA_HOME="$scratch/data"
export ORVEX_FIRST_IMAGE="$scratch/first.png"
timeout 120 "$app" "$sample" 2>"$scratch/stderr.txt"
status=$?
cat "$scratch/stderr.txt" >&2
if [ $status -ne 0 ]; then
  echo "Orvexapp ended with $status" >&2
  exit 1
fi
if ! [ -s "$ORVEX_FIRST_IMAGE" ]; then
  echo "Orvexapp drew nothing" >&2
  exit 1
fi
if grep -E "(Gtk|GLib|GLib-GObject|Gdk)-(CRITICAL|WARNING)" "$scratch/stderr.txt" >&2; then
  echo "Orvexapp: the toolkit complained at start (above)" >&2
  exit 1
fi
echo "first picture: $ORVEX_FIRST_IMAGE"

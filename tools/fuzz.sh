#!/usr/bin/env bash
# Builds the libFuzzer programs of every reader of outside input with clang
# (ORVEX_FUZZ: the whole build instrumented, ASan and UBSan on; entry points
# in <module>/fuzz/ and graphics/readers/fuzz/) and runs each over a corpus
# seeded with the test fixtures. Crashing inputs land in
# <build>/fuzz-artifacts/<reader>/.
#
#   tools/fuzz.sh [seconds per reader, default 60] [reader ...]
#   readers: wavefront pravo binary bmp tiff nurbspatch sector modeldefinition
#            capture forcefile golfercapture trc customizationdb scenedefinition
#            errortext table_file attachments lessonblob lessonscript rtf (default: all)
#   ORVEX_FUZZ_BUILD: the build folder (default build-fuzz beside the sources)
#   ORVEX_FUZZ_BUILD_ONLY=1: build, make the seeds and stop
#   ORVEX_FUZZ_PARALLEL: readers fuzzed at a time (default 1; each under nice)
#   ORVEX_FUZZ_JOBS: build jobs (default 3)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ORVEX_FUZZ_BUILD:-$root/build-fuzz}"
seconds="${1:-60}"
[ $# -gt 0 ] && shift
readers=("$@")
all=(wavefront pravo binary bmp tiff nurbspatch sector modeldefinition capture forcefile golfercapture trc
     customizationdb scenedefinition errortext table_file attachments lessonblob lessonscript rtf)
[ ${#readers[@]} -eq 0 ] && readers=("${all[@]}")

# clang and libFuzzer (Debian 12 keeps libFuzzer in libclang-rt-14-dev).
missing=()
command -v clang++ >/dev/null 2>&1 || missing+=(clang)
dpkg-query -W -f='${Status}' libclang-rt-14-dev 2>/dev/null | grep -q "install ok installed" ||
  missing+=(libclang-rt-14-dev)
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then sudo=(); elif command -v sudo >/dev/null 2>&1; then sudo=(sudo); else
    echo "fuzz.sh: missing packages (${missing[*]}) and neither root nor sudo" >&2
    exit 1
  fi
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
"$root/tools/install-deps.sh"

# -O1 with line tables: quick to build, stack traces with lines.
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None \
  -DCMAKE_C_FLAGS="-O1 -gline-tables-only" -DCMAKE_CXX_FLAGS="-O1 -gline-tables-only" -DORVEX_FUZZ=ON -DORVEX_SANITIZE=OFF -DORVEX_WERROR=OFF -DORVEX_BENCH=OFF >/dev/null
cmake --build "$build" -j "${ORVEX_FUZZ_JOBS:-3}" --target "${readers[@]/#/fuzz_}" make_swing_capture

data="$root/graphics/tests/data"
swings="$root/tools/tests/data"
files="$root/data/files"
seeds() {
  case "$1" in
    wavefront) ls "$data"/*.obj "$data"/*.mtl ;;
    pravo) ls "$data"/*.prv "$data"/*.prvT "$data"/*.txp "$data"/*.txd "$data"/*.d ;;
    binary) ls "$data"/*.vof ;;
    bmp) ls "$data"/*.bmp ;;
    tiff) ls "$data"/*.tif ;;
    nurbspatch | sector | forcefile) ls "$root"/tools/fuzz_seeds/"$1"/* ;;
    modeldefinition) ls "$root"/tools/fuzz_seeds/modeldefinition/* "$build"/fuzz-seeds/golfer.gad ;;
    capture | golfercapture) ls "$swings"/*.ovx "$build"/fuzz-seeds/*.ovx ;;
    trc) ls "$root"/bodymodel/tests/data/trc/*.trc "$root"/tools/fuzz_seeds/trc/* ;;
    customizationdb) ls "$build"/fuzz-seeds/customization.db ;;
    scenedefinition) ls "$files"/definition/*.def "$root"/tools/fuzz_seeds/scenedefinition/* ;;
    errortext) ls "$files"/error/*.txt ;;
    table_file) ls "$root"/data/files/materials/tennisDB.dtb "$root"/data/files/materials/*.tbl ;;
    attachments | lessonblob) ;;  # start from nothing: the records are small
    lessonscript) ls "$root"/tools/lessons/*.txt ;;
    rtf) ;;  # starts from nothing: RTF is text
  esac
}

# Seeds made here: short swings (50 frames) of each marker set, the database files in one
# input (zero bytes between them), the built-in golfer model definition.
mkdir -p "$build/fuzz-seeds"
for model in 11 41 64; do
  "$build/bin/make_swing_capture" --model "$model" --frames 50 --rate 50 \
    --out "$build/fuzz-seeds/swing$model.ovx" >/dev/null
done
"$build/bin/make_swing_capture" --model 64 --frames 50 --rate 50 --raw-markers \
  --out "$build/fuzz-seeds/swing64raw.ovx" >/dev/null
for name in TexturesDB ConfigDB SkinDB ClubDB; do cat "$files/materials/$name.txt"; printf '\0'; done \
  >"$build/fuzz-seeds/customization.db"
python3 - "$root/golfmodels/golfer_model_definition.cpp" "$build/fuzz-seeds/golfer.gad" <<'PY'
import re, sys
text = open(sys.argv[1]).read()
open(sys.argv[2], "w").write("".join(re.findall(r'R"gad\((.*?)\)gad"', text, re.S)))
PY
[ "${ORVEX_FUZZ_BUILD_ONLY:-0}" = 1 ] && exit 0

export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# One reader: its corpus seeded, libFuzzer for the given time, its output in
# <build>/fuzz-logs/<reader>.log (the final statistics included).
run_reader() {
  local reader="$1" corpus="$build/fuzz-corpus/$1" artifacts="$build/fuzz-artifacts/$1"
  mkdir -p "$corpus" "$artifacts" "$build/fuzz-logs"
  seeds "$reader" | while read -r seed; do cp -n "$seed" "$corpus/" 2>/dev/null || true; done
  echo "fuzz.sh: $reader for ${seconds}s"
  if ! nice -n 10 "$build/bin/fuzz_$reader" "$corpus" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
      -rss_limit_mb=2048 -artifact_prefix="$artifacts/" -print_final_stats=1 >"$build/fuzz-logs/$reader.log" 2>&1; then
    echo "fuzz.sh: $reader found a failure; inputs in $artifacts, log in $build/fuzz-logs/$reader.log" >&2
    return 1
  fi
  grep -h "stat::number_of_executed_units" "$build/fuzz-logs/$reader.log" | sed "s/^/fuzz.sh: $reader: /"
}

# ORVEX_FUZZ_PARALLEL readers at a time (default 1).
status=0
running=0
for reader in "${readers[@]}"; do
  run_reader "$reader" &
  running=$((running + 1))
  if [ "$running" -ge "${ORVEX_FUZZ_PARALLEL:-1}" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
exit $status

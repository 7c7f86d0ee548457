#!/usr/bin/env bash
# Builds the libFuzzer programs of the graphic file readers and of the soccer
# libraries' readers with clang (ORVEX_FUZZ, graphics/readers/fuzz/,
# soccermodels/fuzz/) and runs each over a corpus seeded with the test
# fixtures. Crashing inputs land in <build>/fuzz-artifacts/<reader>/.
#
#   tools/fuzz.sh [seconds per reader, default 60] [reader ...]
#   readers: wavefront pravo binary bmp tiff table_file attachments (default: all)
#   ORVEX_FUZZ_BUILD: the build folder (default build-fuzz beside the sources)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ORVEX_FUZZ_BUILD:-$root/build-fuzz}"
seconds="${1:-60}"
[ $# -gt 0 ] && shift
readers=("$@")
[ ${#readers[@]} -eq 0 ] && readers=(wavefront pravo binary bmp tiff table_file attachments)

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

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DORVEX_FUZZ=ON -DORVEX_SANITIZE=OFF -DORVEX_WERROR=OFF -DORVEX_BENCH=OFF >/dev/null
cmake --build "$build" --target "${readers[@]/#/fuzz_}"

data="$root/graphics/tests/data"
seeds() {
  case "$1" in
    wavefront) ls "$data"/*.obj "$data"/*.mtl ;;
    pravo) ls "$data"/*.prv "$data"/*.prvT "$data"/*.txp "$data"/*.txd "$data"/*.d ;;
    binary) ls "$data"/*.vof ;;
    bmp) ls "$data"/*.bmp ;;
    tiff) ls "$data"/*.tif ;;
    table_file) ls "$root"/data/files/materials/tennisDB.dtb "$root"/data/files/materials/*.tbl ;;
    attachments) ;;  # starts from nothing: the records are small
  esac
}

export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
status=0
for reader in "${readers[@]}"; do
  corpus="$build/fuzz-corpus/$reader"
  artifacts="$build/fuzz-artifacts/$reader"
  mkdir -p "$corpus" "$artifacts"
  seeds "$reader" | while read -r seed; do cp -n "$seed" "$corpus/" 2>/dev/null || true; done
  echo "fuzz.sh: $reader for ${seconds}s"
  if ! "$build/bin/fuzz_$reader" "$corpus" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
      -rss_limit_mb=2048 -artifact_prefix="$artifacts/" -print_final_stats=1; then
    echo "fuzz.sh: $reader found a failure; inputs in $artifacts" >&2
    status=1
  fi
done
exit $status

#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs the whole test suite with CTest; then
# builds in Release (what ./run.sh runs) and runs the tests that need a
# display (CTest label "xvfb", the program's smoke test among them) there too.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
jobs=$(nproc)
cmake -S . -B build-check -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DORVEX_SANITIZE=ON -DORVEX_WERROR=ON -DORVEX_TESTS=ON -DORVEX_BENCH=ON
cmake --build build-check -j "$jobs"
(
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  cd build-check
  ctest --output-on-failure -j "$jobs" --timeout 300
)
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DORVEX_WERROR=ON -DORVEX_TESTS=ON -DORVEX_BENCH=OFF
cmake --build build-release -j "$jobs"
cd build-release
ctest --output-on-failure -j "$jobs" --timeout 300 -L xvfb

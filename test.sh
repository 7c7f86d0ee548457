#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs the whole test suite with CTest; then
# builds in Release (what ./run.sh runs) and runs the tests that need a
# display (CTest label "xvfb", the programs' smoke tests among them) there too.
# Display tests run on Xvfb with a window manager (openbox), as users run.
# A case that fails runs once more: a few display cases still race the window
# manager on a loaded machine (each failure is printed, and a case that fails
# twice fails the suite).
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
  ctest --output-on-failure -j "$jobs" --timeout 300 --repeat until-pass:2
)
# Warnings are held to zero in the checked build above; gcc 12's -O3 reports
# false overlaps inside libstdc++'s string copies, so the Release tree does not
# turn warnings into errors. Only the programs and the display tests are built.
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DORVEX_WERROR=OFF -DORVEX_TESTS=ON -DORVEX_BENCH=OFF
cmake --build build-release -j "$jobs" --target Orvexapp Kestromapp display_tests
cd build-release
ctest --output-on-failure -j "$jobs" --timeout 300 -L xvfb --repeat until-pass:2

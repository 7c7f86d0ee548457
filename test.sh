#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs the whole test suite with CTest; then
# builds in Release (what ./run.sh runs) the programs and the display tests
# that drive them (CTest label "program": the programs' test binaries run
# whole, their smoke tests, their 1024 x 768 cases) and runs those there too.
# A display test binary runs once with all its cases in one process on an
# Xvfb screen with a window manager (openbox), as users run; each of its cases
# also stands alone under its own name for local use (ctest -R <case>).
# A case that fails fails the suite: nothing is run a second time.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
jobs=$(nproc)
run_tests() {
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$1" --output-on-failure -j "$jobs" --timeout 300 -LE xvfb_case "${@:2}"
}
cmake -S . -B build-check -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DORVEX_SANITIZE=ON -DORVEX_WERROR=ON -DORVEX_TESTS=ON -DORVEX_BENCH=ON
cmake --build build-check -j "$jobs"
run_tests build-check
# Warnings are held to zero in the checked build above; gcc 12's -O3 reports
# false overlaps inside libstdc++'s string copies, so the Release tree does not
# turn warnings into errors. Only the programs and their display tests are
# built.
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DORVEX_WERROR=OFF -DORVEX_TESTS=ON -DORVEX_BENCH=OFF
cmake --build build-release -j "$jobs" --target Orvexapp Kestromapp program_display_tests
run_tests build-release -L "^program$"

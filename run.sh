#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts the golf analyser on
# the bundled sample swing.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVEX_TESTS=OFF
cmake --build build
if [ -x build/bin/Orvexapp ]; then
  exec build/bin/Orvexapp "${@:-build/SwingFiles/ModelSwings/sample iron1.ovx}"
fi
echo "Built:"
find build/bin build/lib -maxdepth 1 -type f \( -perm -u+x -o -name '*.so*' -o -name '*.a' \) | sort

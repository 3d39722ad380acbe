#!/usr/bin/env bash
# Builds everything under AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test through CTest, then checks the installed game and its
# Debian package (scripts/install_check.sh). The package is built with
# link-time optimisation and links every layer whole (glomb_whole_link), so
# two different types of one name anywhere in the game fail the run there.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc)
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGLOMB_SANITIZE=ON >/dev/null
cmake --build build/test -j "$jobs"
cd build/test
ctest --output-on-failure -j "$jobs" "$@"
JOBS=$jobs bash ../../scripts/install_check.sh

#!/usr/bin/env bash
# Builds everything under AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test through CTest, then checks the installed game and its
# Debian package (scripts/install_check.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc)
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGLOMB_SANITIZE=ON >/dev/null
cmake --build build/test -j "$jobs"
# Every layer linked whole with link-time optimisation: two different types
# of one name anywhere in the game fail here.
cmake -S . -B build/odr -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLOMB_LTO=ON \
  -DGLOMB_TESTS=OFF -DGLOMB_BENCH=OFF >/dev/null
cmake --build build/odr -j "$jobs" --target glomb_whole_link
(cd build/test && ctest --output-on-failure -j "$jobs" "$@")
# Every reader of the disk fuzzed for a fixed short time (scripts/fuzz.sh).
bash scripts/fuzz.sh
JOBS=$jobs bash scripts/install_check.sh

#!/usr/bin/env bash
# Builds everything under AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test through CTest, fuzzes every reader of the disk for a fixed
# short time (scripts/fuzz.sh), then checks the installed game and its
# Debian package (scripts/install_check.sh). The package is built with
# link-time optimisation and links every layer whole (glomb_whole_link), so
# two different types of one name anywhere in the game fail the run there.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc)
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGLOMB_SANITIZE=ON >/dev/null
cmake --build build/test -j "$jobs"
(cd build/test && ctest --output-on-failure -j "$jobs" "$@")
# Every reader of the disk fuzzed for a fixed short time (scripts/fuzz.sh).
bash scripts/fuzz.sh
JOBS=$jobs bash scripts/install_check.sh

#!/usr/bin/env bash
# Builds everything under AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test through CTest, fuzzes every reader of the disk for a fixed
# short time (scripts/fuzz.sh), then checks the installed game and its
# Debian package (scripts/install_check.sh). The package is built with
# link-time optimisation and links every layer whole (glomb_whole_link), so
# two different types of one name anywhere in the game fail the run there.
# Last, the browser version is built and played in headless Chromium
# (scripts/web.sh, scripts/web_test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc)
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGLOMB_SANITIZE=ON >/dev/null
cmake --build build/test -j "$jobs"
(cd build/test && ctest --output-on-failure -j "$jobs" "$@")
# Every reader of the disk fuzzed for a fixed short time (scripts/fuzz.sh).
JOBS=$jobs bash scripts/fuzz.sh
JOBS=$jobs bash scripts/install_check.sh
# The same game built for the browser (scripts/web.sh) and played in
# Debian's headless Chromium: every scenario above, a touch tap, and a reload
# in the middle of a hand.
# Its icons are pictured by the package build the install check just made.
GLOMB_NATIVE_BUILD=build/package WEB_JOBS=$jobs bash scripts/web.sh
bash scripts/web_test.sh

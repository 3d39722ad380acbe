#!/usr/bin/env bash
# Builds the game as it ships (Release, without tests or benchmarks, for the
# prefix /usr) in build/package and makes its Debian package there:
# build/package/glomb_VERSION_ARCH.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
build=build/package
# Link-time optimised, and so checked for one-definition violations across
# every layer (glomb_whole_link is part of the build).
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLOMB_TESTS=OFF -DGLOMB_BENCH=OFF \
  -DGLOMB_LTO=ON -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}"
# One package in the folder, so that ./build/package/glomb_*.deb names it.
rm -f "$build"/glomb_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/glomb_*.deb

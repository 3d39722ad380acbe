#!/usr/bin/env bash
# Builds the game (release with debug info) and runs it. Extra arguments go
# to the game, e.g. scripts/play.sh --screen=Blackjack --deal
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build/game -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLOMB_TESTS=OFF >/dev/null
cmake --build build/game
if [ -x build/game/glomb ]; then
  exec build/game/glomb "$@"
else
  echo "Built every library and tool; the game has no screen to open yet."
fi

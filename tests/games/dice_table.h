#pragma once
// A dice table driven through the headless app, with known rolls: the shared
// generator is seeded right before ROLL with a seed whose first two draws are
// the dice wanted.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game_table.h"
#include "games/dice/die_view.h"
#include "services/rng.h"

namespace dicetest {

using Dice = std::array<int64_t, 2>;

/// The dice a roll draws right after the shared generator is seeded with `seed`.
inline Dice dice_after(uint64_t seed) {
  Rng rng(seed);
  const int64_t first = rng.randi_range(1, 6);
  return {first, rng.randi_range(1, 6)};
}

/// The first seed whose roll passes `wanted`.
inline uint64_t seed_where(const std::function<bool(const Dice&)>& wanted) {
  for (uint64_t seed = 1; seed < 10000; ++seed) {
    if (wanted(dice_after(seed))) return seed;
  }
  ADD_FAILURE() << "no seed rolls such dice";
  return 0;
}

inline uint64_t seed_for_total(int64_t total) {
  return seed_where([total](const Dice& d) { return d[0] + d[1] == total; });
}

/// Taps ROLL with the next roll's total known.
inline bool roll(gametest::GameTable& t, int64_t total) {
  t.s().rng.seed(seed_for_total(total));
  return t.tap("ROLL");
}

/// The faces the two dice show now.
inline Dice faces(const gametest::GameTable& t) {
  Dice out{-1, -1};
  for (size_t i = 0; i < 2; ++i) {
    if (auto* die = dynamic_cast<DieView*>(t.h->find(i == 0 ? "Die0" : "Die1"))) out[i] = die->face;
  }
  return out;
}

/// The turn of die `i` now.
inline float turn(const gametest::GameTable& t, size_t i) {
  Node* die = t.h->find(i == 0 ? "Die0" : "Die1");
  return die ? die->rotation : 0;
}

/// The door of the second dice room.
inline Record boiler_room() {
  return {{"game", "dice"}, {"label", "BOILER ROOM"}, {"tier", {{"bets", {100, 250, 500}}}}};
}

}  // namespace dicetest

#pragma once
// A blackjack table driven through the headless app: a fresh user folder, a
// known balance and known cards. The cards are known by seeding the shared
// generator right before a deal: the screen's first deal of a visit makes a
// new shoe from it, so a round played by the rules class from the same seed
// shows which cards will come.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/shell/harness.h"
#include "core/cards/blackjack.h"
#include "game_table.h"
#include "games/common/game_screen.h"
#include "kit/button.h"
#include "kit/label.h"
#include "services/rng.h"
#include "testing/temp_folder.h"

namespace bjtest {

inline BlackjackRulesPtr rules() {
  static const BlackjackRulesPtr loaded = [] {
    auto r = BlackjackRules::load();
    EXPECT_TRUE(r.ok());
    return r.ok() ? *r.value : nullptr;
  }();
  return loaded;
}

/// The round a first deal of `bet` makes after the shared generator is seeded with `seed`.
inline Blackjack round_for(uint64_t seed, int64_t bet) {
  Blackjack bj(rules());
  Rng rng(seed);
  bj.start(bet, {}, rng);
  return bj;
}

/// The first seed from 1 whose first deal of `bet` passes `wanted`.
inline uint64_t seed_where(int64_t bet, const std::function<bool(const Blackjack&)>& wanted) {
  for (uint64_t seed = 1; seed < 20000; ++seed) {
    if (wanted(round_for(seed, bet))) return seed;
  }
  ADD_FAILURE() << "no seed deals such a round";
  return 0;
}

inline bool is_pair(const Blackjack& bj) {
  const auto& c = bj.hands()[0].cards;
  return bj.state() == BlackjackState::player && c[0] % 13 == c[1] % 13;
}

inline bool ace_up(const Blackjack& bj) {
  return bj.state() == BlackjackState::insurance;
}

/// The blackjack table: the shared game table, with bets set on the bar.
struct Table : gametest::GameTable {
  /// `width`: the window's width in points, as for the shared table.
  explicit Table(std::vector<std::string> args = {}, int width = 540)
      : GameTable("Blackjack", std::move(args), width) {}

  /// Taps as a player does: once the table's buttons have stood long enough
  /// to take taps (a button that costs glomb drops a tap that comes too soon).
  bool tap(std::string_view prefix) {
    h->advance(GameScreen::TAP_GUARD + Harness::FRAME_SECS);
    return GameTable::tap(prefix);
  }

  /// Sets the bet on the bar with the chip buttons and confirms it.
  void bet(int64_t amount) {
    Button* confirm = button("DEAL  ");
    ASSERT_NE(confirm, nullptr);
    int64_t now = std::stoll(confirm->text.substr(6));
    while (now < amount) {
      const int64_t step = amount - now >= 25 ? 25 : amount - now >= 10 ? 10 : 5;
      ASSERT_TRUE(h->tap_text(std::to_string(step)));
      now += step;
    }
    ASSERT_TRUE(tap("DEAL  " + std::to_string(amount)));
  }
  /// Seeds the shared generator and bets, so the deal is `round_for(seed, amount)`.
  void deal(uint64_t seed, int64_t amount) {
    s().rng.seed(seed);
    bet(amount);
  }
};

}  // namespace bjtest

#include "core/cards/blackjack_sim.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const BlackjackRules& shipped_rules() {
  static const auto loaded = BlackjackRules::load();
  EXPECT_TRUE(loaded.ok()) << loaded.error.message();
  static const BlackjackRules fallback;
  return loaded.ok() ? **loaded.value : fallback;
}

}  // namespace

TEST(BlackjackSim, SameSeedAndThreadsGiveTheSameSums) {
  const BlackjackRules& rules = shipped_rules();
  const auto a = BlackjackSim::play_parallel(rules, 11, 20000, 3);
  const auto b = BlackjackSim::play_parallel(rules, 11, 20000, 3);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.rounds, 20000);
  // Splits and doubles are staked too, so more than the first bets.
  EXPECT_GT(a.staked, a.rounds * BlackjackSim::BET);
  EXPECT_NE(BlackjackSim::play_parallel(rules, 12, 20000, 3), a);
  // One thread is the first stream on its own.
  EXPECT_EQ(BlackjackSim::play_parallel(rules, 11, 5000, 1),
            BlackjackSim::play(rules, BlackjackSim::stream_seed(11, 0), 5000));
}

TEST(BlackjackSim, LandsOnTheStoredReturn) {
  // The stored figure comes from hundreds of millions of rounds, so its own
  // error is negligible here; a fault in the rules or the strategy moves the
  // return by tenths of a percent, far outside five standard errors of this
  // small run (about 0.6 percentage point), while a correct engine misses by
  // that much less than once in a million runs.
  const BlackjackRules& rules = shipped_rules();
  const double stored = rules.source.value("rtp", -1.0);
  const auto t = BlackjackSim::play_parallel(rules, 20240601, 240000, 4);
  const double se = t.standard_error();
  ASSERT_GT(se, 0.0);
  EXPECT_LT(se, 0.003);
  EXPECT_NEAR(t.rtp(), stored, 5 * se) << "se " << se;
}

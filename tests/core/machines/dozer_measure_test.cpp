#include <gtest/gtest.h>

#include "core/machines/dozer.h"
#include "core/machines/dozer_shelf.h"

namespace {

DozerRules shipped() {
  const DataResult<DozerRules> loaded = DozerRules::load();
  EXPECT_TRUE(loaded.ok()) << loaded.error.message();
  return loaded.ok() ? *loaded.value : DozerRules{};
}

}  // namespace

TEST(DozerMeasure, RepeatsForTheSameSeedAndModes) {
  const DozerRules rules = shipped();
  Rng rng(99);
  struct Modes {
    int64_t phase;
    int64_t lane;
  };
  for (const Modes m : {Modes{-1, -1}, Modes{3, -1}, Modes{-1, 2}}) {
    const DozerMeasurement a = Dozer::measure(rules, 600, 7, rng, m.phase, m.lane);
    rng.randf();  // whatever the generator did in between does not matter
    const DozerMeasurement b = Dozer::measure(rules, 600, 7, rng, m.phase, m.lane);
    EXPECT_EQ(a.to_record(), b.to_record()) << "phase " << m.phase << " lane " << m.lane;
  }
  const DozerMeasurement one = Dozer::measure(rules, 600, 7, rng);
  const DozerMeasurement other = Dozer::measure(rules, 600, 8, rng);
  EXPECT_NE(one.paid, other.paid);
}

// A long run of the shipped shelf: it never stops taking drops (a stalled
// shelf would leave drops unplayed), and its return agrees with the figure
// quoted in dozer.json, which was measured over far more drops.
TEST(DozerMeasure, ShippedShelfNeverJamsAndReturnsWhatItQuotes) {
  const DozerRules rules = shipped();
  Rng rng(1);
  const DozerMeasurement result = Dozer::measure(rules, 8000, 2024, rng);
  EXPECT_EQ(result.drops, 8000);
  EXPECT_EQ(result.accepted, 8000);
  EXPECT_DOUBLE_EQ(result.rtp, static_cast<double>(result.paid) / 8000.0);
  EXPECT_GT(result.lost, 0);
  EXPECT_GT(result.left, 0);
  EXPECT_LT(result.left, rules.cap);

  ASSERT_GE(rules.measured_drops, 100000);
  EXPECT_GE(rules.measured_rtp, 0.85);
  EXPECT_LE(rules.measured_rtp, 0.97);
  EXPECT_NEAR(result.rtp, rules.measured_rtp, 0.04);
}

// Tokens landing beyond the pusher's reach pile up untouched until the shelf
// is full; the run must give up rather than spin for ever. (Such a file is
// refused by the parser; here the rules are built by hand.)
TEST(DozerMeasure, GivesUpOnAShelfThatStalls) {
  DozerRules rules = plain_rules();  // drop_y 40 is beyond the reach at 39
  rules.cap = 12;
  rules.start_coins = 0;
  Rng rng(1);
  const DozerMeasurement result = Dozer::measure(rules, 50, 3, rng);
  EXPECT_EQ(result.accepted, 12);
  EXPECT_EQ(result.left, 12);
  EXPECT_EQ(result.paid, 0);
  EXPECT_DOUBLE_EQ(result.rtp, 0.0);
}

TEST(DozerMeasure, NoDropsGivesAnEmptyResult) {
  Rng rng(1);
  const DozerMeasurement result = Dozer::measure(shipped(), 0, 1, rng);
  EXPECT_EQ(result.drops, 0);
  EXPECT_EQ(result.accepted, 0);
  EXPECT_DOUBLE_EQ(result.rtp, 0.0);
}

#include "core/machines/claw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

ClawRules rules_of(std::vector<int64_t> prizes, double centre_p, double edge_p,
                   double centre_frac) {
  ClawRules rules;
  rules.name = std::string("T");
  rules.prizes = std::move(prizes);
  rules.centre_p = centre_p;
  rules.edge_p = edge_p;
  rules.centre_frac = centre_frac;
  rules.speed = 0.5;
  rules.slip_lo = 0.25;
  rules.slip_hi = 0.75;
  rules.bets = {10};
  return rules;
}

std::vector<int64_t> sorted(std::vector<int64_t> v) {
  std::sort(v.begin(), v.end());
  return v;
}

}  // namespace

TEST(Claw, SweepGoesRightThenBackAtASteadySpeed) {
  Rng rng(1);
  ClawRules rules = rules_of({1, 2, 3, 4}, 0.5, 0.1, 0.3);
  rules.speed = 0.4;
  const Claw claw(rules, rng);
  EXPECT_DOUBLE_EQ(claw.claw_x(0), 0.0);
  EXPECT_NEAR(claw.claw_x(0.25 / 0.4), 0.5, 1e-12);
  EXPECT_NEAR(claw.claw_x(0.5 / 0.4), 1.0, 1e-12);
  EXPECT_NEAR(claw.claw_x(0.75 / 0.4), 0.5, 1e-12);
  EXPECT_NEAR(claw.claw_x(1.0 / 0.4), 0.0, 1e-12);
}

TEST(Claw, SlotsOffsetsAndZones) {
  Rng rng(1);
  const Claw claw(rules_of({1, 2, 3, 4}, 0.6, 0.2, 0.5), rng);
  struct Case {
    double x;
    int64_t slot;
    double offset;
    ClawZone zone;
  };
  const Case cases[] = {
      {0.375, 1, 0.0, ClawZone::centre},
      {0.25, 1, 1.0, ClawZone::edge},
      {1.0, 3, 1.0, ClawZone::edge},  // the right end belongs to the last slot
      {0.0, 0, 1.0, ClawZone::edge},
      {0.4375, 1, 0.5, ClawZone::centre},  // an offset equal to the centre share is centre
      {0.45, 1, 0.6, ClawZone::edge},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(claw.slot_at(c.x), c.slot) << c.x;
    EXPECT_NEAR(claw.offset(c.x), c.offset, 1e-12) << c.x;
    EXPECT_EQ(claw.zone(c.x), c.zone) << c.x;
  }
  EXPECT_DOUBLE_EQ(claw.slot_centre(1), 0.375);
  EXPECT_EQ(claw.slot_at(-0.2), 0);
  EXPECT_EQ(claw.slot_at(1.4), 3);
  EXPECT_EQ(claw.slot_at(std::nan("")), 0);
  EXPECT_EQ(claw.zone(std::nan("")), ClawZone::edge);
  EXPECT_DOUBLE_EQ(claw.grip(ClawZone::centre), 0.6);
  EXPECT_DOUBLE_EQ(claw.grip(ClawZone::edge), 0.2);
}

TEST(Claw, ReturnsOfTheWorkedExample) {
  Rng rng(1);
  const Claw claw(rules_of({0, 1, 1, 2}, 0.6, 0.2, 0.3), rng);
  EXPECT_NEAR(claw.rtp_random(), 0.32, 1e-12);
  EXPECT_NEAR(claw.rtp_skilled(), 1.2, 1e-12);
}

TEST(Claw, ConstructionShufflesAndDropsDrawHoldThenSlipOrShuffle) {
  const ClawRules rules = rules_of({1, 2, 3, 4, 5}, 0.5, 0.5, 0.3);
  Rng rng(17), twin(17);
  Claw claw(rules, rng);
  EXPECT_EQ(claw.layout(), twin.shuffle(rules.prizes));
  EXPECT_EQ(claw.values(), rules.prizes);
  bool saw_hold = false, saw_slip = false;
  for (int i = 0; i < 40; ++i) {
    const double x = 0.1 + 0.02 * i;
    const auto before = claw.layout();
    const DropResult r = claw.drop(x, 10);
    EXPECT_EQ(r.before, before);
    const bool held = twin.randf() < 0.5;
    ASSERT_EQ(r.held, held);
    if (held) {
      saw_hold = true;
      EXPECT_EQ(r.payout, r.value * 10);
      EXPECT_EQ(r.slip, 0.0);
      EXPECT_EQ(claw.layout(), twin.shuffle(before));  // a win rearranges the prizes
    } else {
      saw_slip = true;
      EXPECT_EQ(r.payout, 0);
      EXPECT_DOUBLE_EQ(r.slip, 0.25 + 0.5 * twin.randf());
      EXPECT_GE(r.slip, 0.25);
      EXPECT_LE(r.slip, 0.75);
      EXPECT_EQ(claw.layout(), before);  // a failed grab leaves the prizes where they were
    }
    EXPECT_EQ(r.value, before[static_cast<size_t>(r.slot)]);
    EXPECT_EQ(sorted(claw.layout()), rules.prizes);
  }
  EXPECT_TRUE(saw_hold);
  EXPECT_TRUE(saw_slip);
}

TEST(Claw, HeldZeroPrizeIsHeldAndPaysNothing) {
  Rng rng(3);
  Claw claw(rules_of({0}, 1.0, 1.0, 0.3), rng);
  const DropResult r = claw.drop(0.5, 40);
  EXPECT_TRUE(r.held);
  EXPECT_EQ(r.value, 0);
  EXPECT_EQ(r.payout, 0);
  const Record dict = r.to_dict();
  EXPECT_EQ(dict["zone"], "centre");
  EXPECT_EQ(dict["held"], true);
  EXPECT_EQ(dict["before"], Record::array({0}));
}

TEST(Claw, BestSlotIsTheLeftmostHighest) {
  for (uint64_t seed = 0; seed < 20; ++seed) {
    Rng rng(seed);
    const Claw claw(rules_of({1, 3, 2, 3, 0}, 0.5, 0.1, 0.3), rng);
    const auto& layout = claw.layout();
    const auto best = static_cast<size_t>(claw.best_slot());
    EXPECT_EQ(layout[best], 3);
    for (size_t i = 0; i < best; ++i) EXPECT_LT(layout[i], 3);
  }
}

// Independent checks of the shipped machine: its stated returns against
// seeded drops (random moments over a sweep, and aimed at the best prize's
// centre), each within four standard errors, and the centre window against
// the time the sweep is seen to spend over a centre zone.
TEST(Claw, ShippedReturnsMatchSeededDropsAndTheWindowMatchesTheSweep) {
  const auto loaded = ClawRules::load();
  ASSERT_TRUE(loaded.ok()) << loaded.error.message();
  Rng rng(555);
  Claw claw(*loaded.value, rng);
  EXPECT_LT(claw.rtp_random(), 0.6);
  EXPECT_GE(claw.rtp_skilled(), 1.0);

  const int drops = 100000;
  const double top =
      static_cast<double>(*std::max_element(claw.values().begin(), claw.values().end()));
  double paid = 0;
  for (int i = 0; i < drops; ++i) {
    const double t = rng.randf() / claw.speed();
    paid += static_cast<double>(claw.drop(claw.claw_x(t), 1).payout);
  }
  // A payout is at most the top prize, so its deviation is at most top / 2.
  EXPECT_NEAR(paid / drops, claw.rtp_random(), 4 * (top / 2) / std::sqrt(drops));

  paid = 0;
  for (int i = 0; i < drops; ++i) {
    paid += static_cast<double>(claw.drop(claw.slot_centre(claw.best_slot()), 1).payout);
  }
  EXPECT_NEAR(paid / drops, claw.rtp_skilled(), 4 * (top / 2) / std::sqrt(drops));

  const double period = 1.0 / claw.speed();
  const int steps = 400000;
  int inside = 0;
  for (int i = 0; i < steps; ++i) {
    const double x = claw.claw_x((i + 0.5) * period / steps);
    inside += claw.slot_at(x) == 2 && claw.zone(x) == ClawZone::centre ? 1 : 0;
  }
  const double per_pass_ms = inside * period / steps / 2 * 1000;  // two passes per sweep
  EXPECT_NEAR(per_pass_ms, claw.centre_window_ms(), 0.05);
}

TEST(ClawRules, MalformedMachineNamesTheKey) {
  const std::string tail = R"("centre_frac": 0.3, "speed": 0.5, "slip": [0.2, 0.8], "bets": [10])";
  struct Case {
    std::string text;
    const char* key;
  };
  const Case cases[] = {
      {R"({"name": "C", "prizes": [], "grip": {"centre": 0.3, "edge": 0.1}, )" + tail + "}",
       "prizes"},
      {R"({"name": "C", "prizes": [1], "grip": {"centre": 1.3, "edge": 0.1}, )" + tail + "}",
       "grip.centre"},
      {R"({"name": "C", "prizes": [1], "grip": {"centre": 0.3}, )" + tail + "}", "grip.edge"},
      {R"({"name": "C", "prizes": [1], "grip": {"centre": 0.3, "edge": 0.1},
          "centre_frac": 0.3, "speed": 0, "slip": [0.2, 0.8], "bets": [10]})",
       "speed"},
      {R"({"name": "C", "prizes": [1], "grip": {"centre": 0.3, "edge": 0.1},
          "centre_frac": 0.3, "speed": 0.5, "slip": [0.8, 0.2], "bets": [10]})",
       "slip"},
      {R"({"name": "C", "prizes": [1], "grip": {"centre": 0.3, "edge": 0.1},
          "centre_frac": 0.3, "speed": 0.5, "slip": [0.2], "bets": [10]})",
       "slip"},
      {R"({"name": "C", "prizes": [1], "grip": {"centre": 0.3, "edge": 0.1},
          "centre_frac": -0.1, "speed": 0.5, "slip": [0.2, 0.8], "bets": [10]})",
       "centre_frac"},
  };
  for (const Case& c : cases) {
    const auto parsed = ClawRules::parse(record::ints(Record::parse(c.text)));
    ASSERT_FALSE(parsed.ok()) << c.text;
    EXPECT_EQ(parsed.error.key, c.key) << c.text;
    EXPECT_EQ(parsed.error.file, "claw.json");
  }
}

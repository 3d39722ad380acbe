#include "core/machines/salvage.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Speeds that are powers of two keep the needle's arithmetic exact, so a tap
// can land precisely on a zone's end.
SalvageTier tier(int64_t clicks, double speed, double speed_step, double zone) {
  SalvageTier t;
  t.name = "test box";
  t.clicks = clicks;
  t.pays = 120;
  t.speed = speed;
  t.speed_step = speed_step;
  t.zone = zone;
  return t;
}

// The first time from `after` on at which the needle, going right, stands at `pos`.
double next_time_at(const Salvage& box, double pos, double after) {
  const double period = 1.0 / box.speed();
  double t = box.time_for(pos);
  while (t < after) t += period;
  return t;
}

double zone_middle(const Salvage& box) {
  return (box.zone().first + box.zone().second) / 2;
}

}  // namespace

TEST(Salvage, NeedleIsATriangleWaveOverTheBar) {
  Rng rng(1);
  for (double s : {0.5, 0.8, 1.3}) {
    const Salvage box(tier(3, s, 0.1, 0.2), rng);
    EXPECT_DOUBLE_EQ(box.needle(0), 0.0);
    EXPECT_NEAR(box.needle(0.25 / s), 0.5, 1e-12);
    EXPECT_NEAR(box.needle(0.5 / s), 1.0, 1e-12);
    EXPECT_NEAR(box.needle(0.75 / s), 0.5, 1e-12);
    EXPECT_NEAR(box.needle(1.0 / s), 0.0, 1e-12);
    for (double p : {0.0, 0.3, 1.0}) {
      EXPECT_NEAR(box.time_for(p), p / (2 * s), 1e-12);
      EXPECT_NEAR(box.needle(box.time_for(p)), p, 1e-12);
    }
    EXPECT_EQ(box.time_for(1.7), box.time_for(1.0));
    EXPECT_EQ(box.time_for(-2.0), 0.0);
  }
}

TEST(Salvage, ZoneIsRolledFromTheSharedGeneratorAndFitsTheBar) {
  Rng rng(31), twin(31);
  const double width = 0.25;
  Salvage box(tier(4, 0.5, 0.5, width), rng);
  double start = twin.randf() * (1 - width);
  EXPECT_DOUBLE_EQ(box.zone().first, start);
  EXPECT_DOUBLE_EQ(box.zone().second, start + width);
  EXPECT_EQ(box.click(next_time_at(box, zone_middle(box), 0)), SalvageTap::hit);
  start = twin.randf() * (1 - width);  // each hit rolls a new zone
  EXPECT_DOUBLE_EQ(box.zone().first, start);
  EXPECT_LE(box.zone().second, 1.0);
}

TEST(Salvage, ZoneEndsCountAsInside) {
  for (int end = 0; end < 2; ++end) {
    Rng rng(5);
    Salvage box(tier(3, 0.5, 0.5, 0.3), rng);
    const double pos = end == 0 ? box.zone().first : box.zone().second;
    EXPECT_EQ(box.click(box.time_for(pos)), SalvageTap::hit) << (end == 0 ? "start" : "end");
  }
}

TEST(Salvage, HitsSpeedUpTheNeedleUntilTheBoxOpens) {
  Rng rng(8);
  Salvage box(tier(3, 0.5, 0.5, 0.2), rng);
  double t = next_time_at(box, zone_middle(box), 0);
  EXPECT_EQ(box.click(t), SalvageTap::hit);
  EXPECT_EQ(box.clicks(), 1);
  EXPECT_DOUBLE_EQ(box.speed(), 1.0);
  // The needle moves on from where the new speed puts it for the time already run.
  EXPECT_DOUBLE_EQ(box.needle(t), Salvage(tier(3, 1.0, 0, 0.2), rng).needle(t));
  t = next_time_at(box, zone_middle(box), t);
  EXPECT_EQ(box.click(t), SalvageTap::hit);
  EXPECT_DOUBLE_EQ(box.speed(), 1.5);
  EXPECT_EQ(box.payout(), 0);
  t = next_time_at(box, zone_middle(box), t);
  EXPECT_EQ(box.click(t), SalvageTap::open);
  EXPECT_TRUE(box.opened());
  EXPECT_EQ(box.payout(), 120);
  EXPECT_DOUBLE_EQ(box.speed(), 1.5);  // the opening hit changes nothing more
  const auto zone = box.zone();
  for (double later : {t + 0.01, t + 100.0}) EXPECT_EQ(box.click(later), SalvageTap::open);
  EXPECT_EQ(box.payout(), 120);
  EXPECT_EQ(box.clicks(), 3);
  EXPECT_EQ(box.zone(), zone);
}

TEST(Salvage, OneClickTierOpensOnTheFirstHitWithoutSpeedingUp) {
  Rng rng(2);
  Salvage box(tier(1, 0.5, 0.5, 0.2), rng);
  EXPECT_EQ(box.click(next_time_at(box, zone_middle(box), 3.0)), SalvageTap::open);
  EXPECT_DOUBLE_EQ(box.speed(), 0.5);
  EXPECT_EQ(box.payout(), 120);
}

TEST(Salvage, APickForgivesOneMissThenAMissSealsForGood) {
  Rng rng(4);
  Salvage box(tier(3, 0.5, 0.5, 0.2), rng);
  box.set_picks(1);
  const auto zone = box.zone();
  const double outside = zone.first > 0.5 ? 0.0 : 1.0;
  EXPECT_EQ(box.click(box.time_for(outside)), SalvageTap::forgiven);
  EXPECT_EQ(box.picks(), 0);
  EXPECT_EQ(box.zone(), zone);
  EXPECT_DOUBLE_EQ(box.speed(), 0.5);
  EXPECT_EQ(box.clicks(), 0);
  EXPECT_EQ(box.click(box.time_for(outside)), SalvageTap::miss);
  EXPECT_TRUE(box.sealed());
  EXPECT_EQ(box.click(box.time_for(zone_middle(box))), SalvageTap::sealed);
  EXPECT_EQ(box.clicks(), 0);
  EXPECT_EQ(box.payout(), 0);
  box.set_picks(-3);
  EXPECT_EQ(box.picks(), 0);
}

TEST(Salvage, FullWidthZoneHitsEveryTapAndOddTimesDoNotBreakTheNeedle) {
  Rng rng(6), taps(99);
  Salvage box(tier(500, 0.9, 0.01, 1.0), rng);
  for (int i = 0; i < 200; ++i) ASSERT_EQ(box.click(taps.randf() * 50), SalvageTap::hit);
  EXPECT_GE(box.needle(-0.3), 0.0);
  EXPECT_LE(box.needle(-0.3), 1.0);
  EXPECT_EQ(box.needle(std::numeric_limits<double>::infinity()), 0.0);
}

TEST(Salvage, TapOutcomesReadAsTheirNames) {
  EXPECT_STREQ(salvage_tap_text(SalvageTap::hit), "hit");
  EXPECT_STREQ(salvage_tap_text(SalvageTap::open), "open");
  EXPECT_STREQ(salvage_tap_text(SalvageTap::miss), "miss");
  EXPECT_STREQ(salvage_tap_text(SalvageTap::forgiven), "forgiven");
  EXPECT_STREQ(salvage_tap_text(SalvageTap::sealed), "sealed");
}

// Every shipped tier can be opened by a player who taps as the needle crosses
// the middle of the zone: the data makes no impossible box.
TEST(SalvageRules, ShippedTiersParseAndCanBeOpened) {
  const auto loaded = SalvageRules::load();
  ASSERT_TRUE(loaded.ok()) << loaded.error.message();
  ASSERT_GE(loaded.value->tiers.size(), 2u);  // the second tier is reachable by a switch
  Rng rng(12);
  for (const SalvageTier& t : loaded.value->tiers) {
    Salvage box(t, rng);
    double at = 0;
    SalvageTap tap = SalvageTap::hit;
    while (tap == SalvageTap::hit) {
      at = next_time_at(box, zone_middle(box), at);
      tap = box.click(at);
    }
    EXPECT_EQ(tap, SalvageTap::open) << t.name;
    EXPECT_EQ(box.payout(), t.pays) << t.name;
  }
}

TEST(SalvageRules, MalformedTiersNameTheKey) {
  struct Case {
    const char* text;
    const char* key;
  };
  const Case cases[] = {
      {R"({})", "tiers"},
      {R"({"tiers": []})", "tiers"},
      {R"({"tiers": [{"name": "a", "clicks": 0, "pays": 5, "speed": 1, "speed_step": 0,
          "zone": 0.2}]})",
       "tiers[0].clicks"},
      {R"({"tiers": [{"name": "a", "clicks": 2, "pays": 5, "speed": 0, "speed_step": 0,
          "zone": 0.2}]})",
       "tiers[0].speed"},
      {R"({"tiers": [{"name": "a", "clicks": 2, "pays": 5, "speed": 1, "speed_step": -1,
          "zone": 0.2}]})",
       "tiers[0].speed_step"},
      {R"({"tiers": [{"name": "a", "clicks": 2, "pays": 5, "speed": 1, "speed_step": 0,
          "zone": 1.5}]})",
       "tiers[0].zone"},
      {R"({"tiers": [{"name": "a", "clicks": 2, "pays": 5, "speed": 1, "speed_step": 0,
          "zone": 0}]})",
       "tiers[0].zone"},
      {R"({"tiers": [{"name": "a", "clicks": 2, "pays": 5, "speed": 1, "speed_step": 0,
          "zone": 0.2}, {"name": "b", "clicks": 2, "speed": 1, "speed_step": 0, "zone": 0.2}]})",
       "tiers[1].pays"},
  };
  for (const Case& c : cases) {
    const auto parsed = SalvageRules::parse(record::ints(Record::parse(c.text)));
    ASSERT_FALSE(parsed.ok()) << c.text;
    EXPECT_EQ(parsed.error.key, c.key) << c.text;
    EXPECT_EQ(parsed.error.file, "salvage.json");
  }
}

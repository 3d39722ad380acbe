#include "core/machines/craps.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The table of real craps: naturals 7 and 11, craps 2, 3 and 12, even money,
// and a field paying 2 to 1 on 2 and 12 and 1 to 1 on 3, 4, 9, 10 and 11.
DiceRules real_craps() {
  DiceRules rules;
  rules.name = std::string("T");
  rules.bets = {10};
  rules.natural = {7, 11};
  rules.craps = {2, 3, 12};
  rules.pays = 1;
  rules.field_win = {{2, 2}, {3, 1}, {4, 1}, {9, 1}, {10, 1}, {11, 1}, {12, 2}};
  return rules;
}

CrapsState on_point(int64_t point, int64_t pass) {
  CrapsState state;
  state.phase = CrapsPhase::point;
  state.point = point;
  state.pass = pass;
  state.dice = {point / 2, point - point / 2};
  return state;
}

// Every way two dice can fall, each of chance 1/36.
template <typename F>
void each_roll(F&& f) {
  for (int64_t a = 1; a <= 6; ++a) {
    for (int64_t b = 1; b <= 6; ++b) f(std::array<int64_t, 2>{a, b});
  }
}

}  // namespace

TEST(Craps, WaysCountTheOrderedOutcomes) {
  const int64_t expected[] = {1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 1};
  int64_t sum = 0;
  for (int64_t t = 2; t <= 12; ++t) {
    EXPECT_EQ(Craps::ways(t), expected[t - 2]) << t;
    sum += Craps::ways(t);
  }
  EXPECT_EQ(sum, 36);
  EXPECT_EQ(Craps::ways(1), 0);
  EXPECT_EQ(Craps::ways(13), 0);
}

TEST(Craps, RealCrapsReturnsAreTheKnownFractions) {
  Rng rng(1);
  const Craps craps(real_craps(), rng);
  EXPECT_NEAR(craps.pass_win_probability(), 244.0 / 495.0, 1e-15);
  EXPECT_NEAR(craps.pass_rtp(), 488.0 / 495.0, 1e-15);
  EXPECT_NEAR(craps.field_rtp(), 34.0 / 36.0, 1e-15);
  const int64_t mult[] = {3, 2, 2, 0, 0, 0, 0, 2, 2, 2, 3};
  for (int64_t t = 2; t <= 12; ++t) EXPECT_EQ(craps.field_mult(t), mult[t - 2]) << t;
}

// The closed formulas checked against the rules actually played: each bet's
// value is worked out from `step` over all 36 rolls. A point's chance is
// P(win roll) / (P(win roll) + P(lose roll)), since every other roll holds.
TEST(Craps, ReturnsMatchTheValueOfPlayingEveryRoll) {
  DiceRules odd = real_craps();
  odd.natural = {11, 3};  // 7 becomes a point; 3 is both natural and craps
  odd.craps = {2, 3, 12};
  odd.pays = 2;
  odd.field_win = {{5, 4}, {12, 1}};
  for (const DiceRules& rules : {real_craps(), odd}) {
    Rng rng(1);
    const Craps craps(rules, rng);
    double pass_value = 0, field_value = 0;
    each_roll([&](const std::array<int64_t, 2>& dice) {
      const RollResult r = craps.step(Craps::fresh(), dice, 1, 1);
      field_value += static_cast<double>(r.field_return) / 36.0;
      if (r.pass_result == PassResult::win) pass_value += static_cast<double>(r.pass_return) / 36;
      if (r.pass_result != PassResult::point) return;
      double win = 0, lose = 0;
      each_roll([&](const std::array<int64_t, 2>& next) {
        const RollResult later = craps.step(r.state, next, 99, 0);
        if (later.pass_result == PassResult::win) win += static_cast<double>(later.pass_return);
        if (later.pass_result == PassResult::lose) lose += 1;
      });
      const double win_rolls = win / static_cast<double>(1 + rules.pays);
      pass_value += win / (win_rolls + lose) / 36.0;
    });
    EXPECT_NEAR(craps.pass_rtp(), pass_value, 1e-12);
    EXPECT_NEAR(craps.field_rtp(), field_value, 1e-12);
  }
}

TEST(Craps, PassLineStateMachine) {
  Rng rng(1);
  const Craps craps(real_craps(), rng);
  struct Case {
    CrapsState state;
    std::array<int64_t, 2> dice;
    PassResult result;
    int64_t pass_return;
    CrapsPhase next_phase;
    int64_t next_point;
    int64_t next_pass;
  };
  const Case cases[] = {
      {Craps::fresh(), {3, 4}, PassResult::win, 20, CrapsPhase::comeout, 0, 0},
      {Craps::fresh(), {5, 6}, PassResult::win, 20, CrapsPhase::comeout, 0, 0},
      {Craps::fresh(), {1, 1}, PassResult::lose, 0, CrapsPhase::comeout, 0, 0},
      {Craps::fresh(), {6, 6}, PassResult::lose, 0, CrapsPhase::comeout, 0, 0},
      {Craps::fresh(), {2, 4}, PassResult::point, 0, CrapsPhase::point, 6, 10},
      {on_point(6, 25), {5, 1}, PassResult::win, 50, CrapsPhase::comeout, 0, 0},
      {on_point(6, 25), {3, 4}, PassResult::lose, 0, CrapsPhase::comeout, 0, 0},
      {on_point(6, 25), {5, 6}, PassResult::hold, 0, CrapsPhase::point, 6, 25},
      {on_point(6, 25), {1, 1}, PassResult::hold, 0, CrapsPhase::point, 6, 25},
  };
  for (const Case& c : cases) {
    const CrapsState before = c.state;
    const RollResult r = craps.step(c.state, c.dice, 10, 0);
    const std::string label = c.state.to_dict().dump() + " rolls " + std::to_string(c.dice[0]) +
                              "," + std::to_string(c.dice[1]);
    EXPECT_EQ(c.state, before) << label;  // the state passed in is not changed
    EXPECT_EQ(r.pass_result, c.result) << label;
    EXPECT_EQ(r.pass_return, c.pass_return) << label;
    EXPECT_EQ(r.resolved, c.result == PassResult::win || c.result == PassResult::lose) << label;
    EXPECT_EQ(r.came_out, c.state.phase == CrapsPhase::comeout) << label;
    EXPECT_EQ(r.total, c.dice[0] + c.dice[1]) << label;
    EXPECT_EQ(r.state.phase, c.next_phase) << label;
    EXPECT_EQ(r.state.point, c.next_point) << label;
    EXPECT_EQ(r.state.pass, c.next_pass) << label;
    EXPECT_EQ(r.state.dice, c.dice) << label;  // even a fresh state shows the deciding roll
    EXPECT_EQ(r.dice, c.dice) << label;
  }
}

TEST(Craps, PointPhaseIgnoresTheBetPassedInAndReportsTheStakeRiding) {
  Rng rng(1);
  const Craps craps(real_craps(), rng);
  const RollResult held = craps.step(on_point(8, 25), {3, 3}, 500, 0);
  EXPECT_EQ(held.pass_stake, 25);
  EXPECT_EQ(held.state.pass, 25);
  const RollResult won = craps.step(on_point(8, 25), {4, 4}, 500, 0);
  EXPECT_EQ(won.pass_stake, 25);
  EXPECT_EQ(won.pass_return, 50);
  const RollResult set = craps.step(Craps::fresh(), {4, 4}, 40, 0);
  EXPECT_EQ(set.pass_stake, 40);
  EXPECT_EQ(set.pass_return, 0);
  EXPECT_FALSE(set.resolved);
}

TEST(Craps, FieldIsSettledOnEveryRollOnlyWhenStaked) {
  Rng rng(1);
  const Craps craps(real_craps(), rng);
  EXPECT_EQ(craps.step(Craps::fresh(), {1, 1}, 10, 0).field_return, 0);    // listed, no stake
  EXPECT_EQ(craps.step(Craps::fresh(), {1, 1}, 10, 10).field_return, 30);  // 2 pays 2 to 1
  const RollResult hold = craps.step(on_point(6, 10), {4, 5}, 10, 10);
  EXPECT_EQ(hold.pass_result, PassResult::hold);
  EXPECT_EQ(hold.field_return, 20);
  EXPECT_EQ(craps.step(on_point(6, 10), {3, 4}, 10, 10).field_return, 0);  // 7 is not listed
}

TEST(Craps, TotalListedAsNaturalAndCrapsWins) {
  DiceRules rules = real_craps();
  rules.natural = {7, 11, 3};
  Rng rng(1);
  const Craps craps(rules, rng);
  EXPECT_EQ(craps.step(Craps::fresh(), {1, 2}, 10, 0).pass_result, PassResult::win);
  const double expected = 244.0 / 495.0 + 2.0 / 36.0;
  EXPECT_NEAR(craps.pass_win_probability(), expected, 1e-15);
}

TEST(Craps, RollDrawsTwoDiceFirstFirstAndRepeatsUnderASeed) {
  Rng rng(77), twin(77);
  Craps craps(real_craps(), rng);
  CrapsState state = Craps::fresh();
  for (int i = 0; i < 100; ++i) {
    const int64_t a = twin.randi_range(1, 6);
    const int64_t b = twin.randi_range(1, 6);
    const RollResult r = craps.roll(state, 10, 10);
    ASSERT_EQ(r.dice, (std::array<int64_t, 2>{a, b}));
    state = r.state;
  }
}

TEST(Craps, ResultRecordCarriesEveryKey) {
  Rng rng(1);
  const Craps craps(real_craps(), rng);
  const Record r = craps.step(Craps::fresh(), {2, 4}, 10, 10).to_dict();
  EXPECT_EQ(r["pass_result"], "point");
  EXPECT_EQ(r["state"]["phase"], "point");
  EXPECT_EQ(r["state"]["point"], 6);
  EXPECT_EQ(r["state"]["pass"], 10);
  EXPECT_EQ(r["dice"], Record::array({2, 4}));
  EXPECT_EQ(r["total"], 6);
  EXPECT_EQ(r["pass_stake"], 10);
  EXPECT_EQ(r["came_out"], true);
  EXPECT_EQ(r["pass_return"], 0);
  EXPECT_EQ(r["field_return"], 0);
  EXPECT_EQ(r["resolved"], false);
}

TEST(CrapsState, RoundTripsThroughItsRecordAndTheSaveDocumentsReals) {
  const CrapsState state = on_point(9, 50);
  EXPECT_EQ(CrapsState::from_dict(state.to_dict()), state);
  EXPECT_EQ(Craps::fresh().to_dict(),
            Record::parse(R"({"phase": "comeout", "point": 0, "pass": 0, "dice": [0, 0]})"));
  const auto from_reals = CrapsState::from_dict(
      Record::parse(R"({"phase": "point", "point": 9.0, "pass": 50.0, "dice": [4.0, 5.0]})"));
  ASSERT_TRUE(from_reals.has_value());
  EXPECT_EQ(*from_reals, state);
}

TEST(CrapsState, DamagedRecordsFailOrLoseOnlyWhatIsBad) {
  const char* refused[] = {
      R"([1, 2])",
      R"({})",
      R"({"phase": "roll", "point": 6, "pass": 10})",
      R"({"phase": 3, "point": 6, "pass": 10})",
      R"({"phase": "point", "pass": 10})",
      R"({"phase": "point", "point": "6", "pass": 10})",
      R"({"phase": "point", "point": 6.5, "pass": 10})",
      R"({"phase": "point", "point": 1, "pass": 10})",
      R"({"phase": "point", "point": 13, "pass": 10})",
      R"({"phase": "point", "point": 6})",
      R"({"phase": "point", "point": 6, "pass": -10})",
      R"({"phase": "point", "point": 6, "pass": null})",
      // a stake no table takes; paying it would run past what a number holds
      R"({"phase": "point", "point": 6, "pass": 4611686018427387904})",
  };
  for (const char* text : refused) {
    EXPECT_FALSE(CrapsState::from_dict(Record::parse(text)).has_value()) << text;
  }
  struct Kept {
    const char* text;
    CrapsState state;
  };
  CrapsState shown = on_point(6, 10);
  shown.dice = {0, 0};
  const Kept kept[] = {
      // nothing rides in the come-out phase: stray values are dropped
      {R"({"phase": "comeout", "point": 8, "pass": 99, "dice": [2, 3]})",
       CrapsState{CrapsPhase::comeout, 0, 0, {2, 3}}},
      {R"({"phase": "point", "point": 6, "pass": 10, "dice": [7, 1]})", shown},
      {R"({"phase": "point", "point": 6, "pass": 10, "dice": [3]})", shown},
      {R"({"phase": "point", "point": 6, "pass": 10, "dice": "3,3"})", shown},
      {R"({"phase": "point", "point": 6, "pass": 10})", shown},
  };
  for (const Kept& k : kept) {
    const auto state = CrapsState::from_dict(Record::parse(k.text));
    ASSERT_TRUE(state.has_value()) << k.text;
    EXPECT_EQ(*state, k.state) << k.text;
  }
}

TEST(DiceRules, ShippedTableIsRealCraps) {
  const auto loaded = DiceRules::load();
  ASSERT_TRUE(loaded.ok()) << loaded.error.message();
  Rng rng(1);
  const Craps craps(*loaded.value, rng);
  EXPECT_NEAR(craps.pass_rtp(), 488.0 / 495.0, 1e-15);
  EXPECT_NEAR(craps.field_rtp(), 34.0 / 36.0, 1e-15);
}

TEST(DiceRules, MalformedTableNamesTheKey) {
  const std::string pass = R"("pass": {"natural": [7, 11], "craps": [2, 3, 12], "pays": 1})";
  struct Case {
    std::string text;
    const char* key;
  };
  const Case cases[] = {
      {R"({"name": "D", "bets": [10], "field": {"win": {}}})", "pass"},
      {R"({"name": "D", "bets": [10], "pass": {"natural": [7], "craps": [2], "pays": -1},
          "field": {"win": {}}})",
       "pass.pays"},
      {R"({"name": "D", "bets": [10], "pass": {"natural": [1], "craps": [2], "pays": 1},
          "field": {"win": {}}})",
       "pass.natural"},
      {R"({"name": "D", "bets": [10], )" + pass + R"(, "field": {"win": {"13": 1}}})",
       "field.win.13"},
      {R"({"name": "D", "bets": [10], )" + pass + R"(, "field": {"win": {"04": 1}}})",
       "field.win.04"},
      {R"({"name": "D", "bets": [10], )" + pass + R"(, "field": {"win": {"two": 1}}})",
       "field.win.two"},
      {R"({"name": "D", "bets": [10], )" + pass + R"(, "field": {"win": {"2": "2"}}})",
       "field.win.2"},
      {R"({"name": "D", "bets": [10], )" + pass + R"(, "field": {}})", "field.win"},
      {R"({"name": "D", "bets": [], )" + pass + R"(, "field": {"win": {}}})", "bets"},
  };
  for (const Case& c : cases) {
    const auto parsed = DiceRules::parse(record::ints(Record::parse(c.text)));
    ASSERT_FALSE(parsed.ok()) << c.text;
    EXPECT_EQ(parsed.error.key, c.key) << c.text;
    EXPECT_EQ(parsed.error.file, "dice.json");
  }
}

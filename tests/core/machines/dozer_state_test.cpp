#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/machines/dozer.h"
#include "core/machines/dozer_shelf.h"

TEST(DozerState, ExportThenImportKeepsPhaseAndTokensUnderNewIds) {
  DozerRules rules = plain_rules();
  rules.jitter = 1.5;
  rules.drop_y = 36.0;
  Rng rng(3);
  Dozer shelf(rules, rng);
  shelf.stock(20, 1);
  for (int i = 0; i < 200; ++i) {
    if (shelf.ready_to_drop()) shelf.drop(i % 3, 4);
    shelf.tick();
  }
  for (int i = 0; i < 5; ++i) shelf.tick();  // stop mid-stroke
  const Record saved = shelf.export_state();
  ASSERT_EQ(saved["t"], shelf.phase());
  ASSERT_EQ(saved["c"].size(), static_cast<size_t>(shelf.count()));

  // Through text, as the save document carries it.
  const Record reread = Record::parse(saved.dump());
  const std::vector<int64_t> old_ids = shelf.ids();
  Dozer back(rules, rng);
  back.stock(3, 1);  // replaced by the import
  EXPECT_TRUE(back.import_state(reread));
  EXPECT_EQ(back.phase(), shelf.phase());
  EXPECT_DOUBLE_EQ(back.face(), shelf.face());
  ASSERT_EQ(back.count(), shelf.count());
  for (size_t i = 0; i < back.xs().size(); ++i) {
    EXPECT_NEAR(back.xs()[i], shelf.xs()[i], 0.005 + 1e-9);
    EXPECT_NEAR(back.ys()[i], shelf.ys()[i], 0.005 + 1e-9);
    EXPECT_EQ(back.vs()[i], shelf.vs()[i]);
    EXPECT_EQ(back.ks()[i], shelf.ks()[i]);
    EXPECT_GT(back.ids()[i], 3) << "ids go on counting past the replaced stock";
  }
  EXPECT_EQ(back.export_state(), saved);

  // Importing into the same shelf hands out fresh ids too.
  shelf.import_state(reread);
  for (size_t i = 0; i < shelf.ids().size(); ++i) EXPECT_GT(shelf.ids()[i], old_ids.back());
}

TEST(DozerState, ImportLeavesTheClockAndTotalsAlone) {
  Rng rng(1);
  Dozer shelf(plain_rules(), rng);
  shelf.import_state(shelf_state({{50, 89}, {50, 82}}));
  ASSERT_EQ(shelf.drop(1, 1).paid, 1);
  shelf.import_state(shelf_state({{50, 50}}, 3));
  EXPECT_FALSE(shelf.ready_to_drop());
  EXPECT_EQ(shelf.drops(), 1);
  EXPECT_EQ(shelf.won_total(), 1);
  EXPECT_EQ(shelf.phase(), 3);
}

TEST(DozerState, ImportStopsAtTheCap) {
  DozerRules rules = plain_rules();
  rules.cap = 3;
  Rng rng(1);
  Dozer shelf(rules, rng);
  EXPECT_TRUE(shelf.import_state(shelf_state({{20, 37}, {40, 37}, {60, 37}, {80, 37}})));
  EXPECT_EQ(shelf.count(), 3);
  EXPECT_DOUBLE_EQ(shelf.xs()[2], 60.0);
}

TEST(DozerState, DamagedStateKeepsWhatIsSoundAndDropsTheRest) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const Record good = Record::array({50.0, 50.0, 3, 0});
  auto with = [&](Record bad) { return Record{{"t", 5}, {"c", Record::array({good, bad, good})}}; };
  struct Case {
    const char* name;
    Record state;
    int64_t count;
    int64_t phase;
  };
  const std::vector<Case> cases = {
      {"not an object", Record::array({1, 2}), 0, 0},
      {"null", Record(), 0, 0},
      {"phase is text", Record{{"t", "five"}, {"c", Record::array({good})}}, 1, 0},
      {"phase is a fraction", Record{{"t", 2.5}, {"c", Record::array({good})}}, 1, 0},
      {"tokens not a list", Record{{"t", 5}, {"c", "many"}}, 0, 5},
      {"token not a list", with(7), 2, 5},
      {"token too short", with(Record::array({50.0, 50.0, 3})), 2, 5},
      {"token too long", with(Record::array({50.0, 50.0, 3, 0, 1})), 2, 5},
      {"x is text", with(Record::array({"50", 50.0, 3, 0})), 2, 5},
      {"x not a number", with(Record::array({nan, 50.0, 3, 0})), 2, 5},
      {"y infinite", with(Record::array({50.0, inf, 3, 0})), 2, 5},
      {"x off the board", with(Record::array({-1.0, 50.0, 3, 0})), 2, 5},
      {"y behind the back", with(Record::array({50.0, -0.5, 3, 0})), 2, 5},
      {"y past the front", with(Record::array({50.0, 90.5, 3, 0})), 2, 5},
      {"over an open gutter", with(Record::array({3.0, 70.0, 3, 0})), 2, 5},
      {"value 0", with(Record::array({50.0, 50.0, 0, 0})), 2, 5},
      {"value negative", with(Record::array({50.0, 50.0, -4, 0})), 2, 5},
      {"value a fraction", with(Record::array({50.0, 50.0, 2.5, 0})), 2, 5},
      // no bet or bolt is worth this much; two of them would overflow a payout
      {"value beyond any stake", with(Record::array({50.0, 50.0, int64_t{1} << 62, 0})), 2, 5},
      {"kind unknown", with(Record::array({50.0, 50.0, 3, 2})), 2, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rng rng(1);
    Dozer shelf(plain_rules(), rng);
    shelf.stock(5, 1);
    EXPECT_FALSE(shelf.import_state(c.state));
    EXPECT_EQ(shelf.count(), c.count);
    EXPECT_EQ(shelf.phase(), c.phase);
    EXPECT_EQ(shelf.order().size(), static_cast<size_t>(c.count));
    for (int64_t v : shelf.vs()) EXPECT_EQ(v, 3);
    // The repaired shelf plays on.
    EXPECT_TRUE(shelf.drop(1, 1).ok);
    for (int i = 0; i < 32; ++i) shelf.tick();
  }
}

TEST(DozerState, PhaseWrapsIntoTheStrokeAndMissingPartsAreEmpty) {
  const std::vector<std::pair<Record, int64_t>> cases = {
      {Record{{"t", 17}}, 1},  {Record{{"t", -1}}, 15},
      {Record{{"t", 4.0}}, 4}, {Record{{"t", 9000000000000000000}}, 9000000000000000000 % 16},
      {Record::object(), 0},
  };
  for (const auto& [state, phase] : cases) {
    Rng rng(1);
    Dozer shelf(plain_rules(), rng);
    EXPECT_TRUE(shelf.import_state(state)) << state.dump();
    EXPECT_EQ(shelf.phase(), phase) << state.dump();
    EXPECT_DOUBLE_EQ(shelf.face(), shelf.face_at(phase));
    EXPECT_EQ(shelf.count(), 0);
  }
}

TEST(DozerState, FullPileOutOfReachMakesRoomForADropAndDrains) {
  DozerRules rules = plain_rules();
  rules.drop_y = 36.0;
  rules.cap = 61;  // one more than can rest in front of the reach
  Rng rng(4);
  Dozer shelf(rules, rng);
  // A full shelf heaped on one spot beyond the reach: untouchable.
  EXPECT_FALSE(shelf.import_state(shelf_state(std::vector<Token>(61, Token{50, 70}))));
  EXPECT_EQ(shelf.count(), 60);

  int64_t taken = 0;
  for (int i = 0; i < 16 * 40; ++i) {
    if (shelf.ready_to_drop() && shelf.drop(1, 1).ok) ++taken;
    shelf.tick();
  }
  EXPECT_GT(taken, 30) << "the shelf keeps taking drops";
  EXPECT_GT(shelf.won_total() + shelf.lost_total(), 0);

  // A full shelf with a token in reach is left as it is.
  std::vector<Token> reachable(61, Token{50, 70});
  reachable[60] = Token{50, 37};
  EXPECT_TRUE(shelf.import_state(shelf_state(reachable)));
  EXPECT_EQ(shelf.count(), 61);
}

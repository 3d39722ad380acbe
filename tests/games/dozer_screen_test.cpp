// The coin pusher as a player meets it: the shelf is the player's and comes
// back as it was after leaving, a pause or a kill; every glomb a drop or a
// later tick moves is in the ledger; a bolt counts for the goal only when the
// pusher pushed it; a stall runs only four ticks; a wipe of the save is
// never undone by the screen's exit save; closing the app saves the shelf;
// damaged shelves are repaired.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "core/machines/dozer_rules.h"
#include "game_table.h"
#include "games/common/game_screen.h"
#include "games/dozer/dozer_screen.h"

namespace {

using gametest::GameTable;

DozerRules rules() {
  auto r = DozerRules::load();
  EXPECT_TRUE(r.ok());
  return *r.value;
}

int64_t goal_progress(const Record& save, const std::string& id) {
  const Record& s = save["goals"]["s"];
  return s.contains(id) ? s[id]["p"].get<int64_t>() : 0;
}

struct DozerTable : GameTable {
  explicit DozerTable(std::vector<std::string> args = {}) : GameTable("Dozer", std::move(args)) {
    effects(false);
    balance(1000);
  }
  /// A shelf of the given tokens ([x, y, value, kind]) with the pusher at the
  /// back of its stroke, saved as the player's.
  void shelf(const Record& tokens, int64_t bet = 5) {
    s().save.data["dozer"] = {{"t", 0}, {"c", tokens}, {"bet", bet}};
    s().save.write();
  }
  Record saved() { return disk()["dozer"]; }
  /// Taps a lane as a player does, once the lanes take taps.
  bool drop(int lane) {
    h->advance(GameScreen::TAP_GUARD + Harness::FRAME_SECS);
    return h->tap(h->find("Lane" + std::to_string(lane)));
  }
};

TEST(DozerScreen, AFirstVisitStocksTheShelfAndSavesIt) {
  DozerTable t;
  t.open();
  const Record saved = t.saved();
  ASSERT_TRUE(saved.is_object());
  EXPECT_EQ(saved["c"].size(), static_cast<size_t>(rules().start_coins));
  EXPECT_EQ(saved["bet"], rules().bets.front());
  EXPECT_EQ(t.text("Count"), "SHELF " + std::to_string(rules().start_coins) + "/" +
                                 std::to_string(rules().cap) + " TOKENS");
  EXPECT_EQ(t.text("Hint"), "TAP A LANE: DROP ONE TOKEN, COSTS 5");
}

TEST(DozerScreen, TheShelfComesBackAsItWasAfterLeavingAPauseOrAKill) {
  DozerTable t;
  t.open();
  ASSERT_TRUE(t.drop(2));
  t.h->advance(1.3);

  // Leaving by YARD saves the shelf as it is at that moment.
  ASSERT_TRUE(t.tap("YARD"));
  t.h->advance(0.1);
  const Record left = t.saved();
  t.open();
  t.h->app_paused();  // the pause saves at once, before any tick could run
  EXPECT_EQ(t.saved(), left) << "the same tokens to 0.01 and the same pusher phase";

  // A kill keeps what the last save holds: the next run opens on it.
  t.h->back();
  t.h->advance(0.7);
  t.h->app_paused();
  const Record paused = t.saved();
  t.restart();
  t.effects(false);
  t.open();
  EXPECT_EQ(t.saved(), paused);
}

TEST(DozerScreen, ADropIsStakedAndPaidInOneBatchAndLaterTicksPayToo) {
  DozerTable t;
  t.open();
  const int64_t before = t.s().bank.glomb();
  ASSERT_TRUE(t.drop(1));
  const Record after_drop = t.disk();
  const Record entry = after_drop["ledger"]["dozer"];
  EXPECT_EQ(entry["hands"], 1);
  EXPECT_EQ(entry["in"], 5);
  EXPECT_EQ(after_drop["glomb"].get<int64_t>(), before - 5 + entry["out"].get<int64_t>());
  EXPECT_EQ(goal_progress(after_drop, "daily_dozer"), 1);

  // Ticks pay whatever falls later: only "out" and the bank move.
  for (int i = 0; i < 6; ++i) {
    t.h->advance(1.2);  // a whole stroke between two drops
    ASSERT_TRUE(t.drop(1 + i % 3));
  }
  t.h->advance(1.2);
  t.h->app_paused();
  const Record later = t.disk();
  const Record e = later["ledger"]["dozer"];
  EXPECT_EQ(e["hands"], 7);
  EXPECT_EQ(e["in"], 35);
  EXPECT_EQ(later["glomb"].get<int64_t>(), before - 35 + e["out"].get<int64_t>());
}

TEST(DozerScreen, AKillRightAfterADropFindsTheDroppedTokenOnTheShelf) {
  DozerTable t({"--nofx"});  // no ticks: only the drop's own write saves the shelf
  // One token far from the lane the drop lands in, so nothing falls.
  t.shelf(Record::array({Record::array({rules().lane_x[2], 40.0, 1, 0})}));
  t.open();
  ASSERT_TRUE(t.drop(1));
  t.restart({"--nofx"});
  const Record shelf = t.saved()["c"];
  ASSERT_EQ(shelf.size(), 2u) << "the staked token is on the shelf the next run opens";
  EXPECT_EQ(shelf[1][2], 5) << "worth its bet";
  t.open();
  EXPECT_EQ(t.text("Count"), "SHELF 2/" + std::to_string(rules().cap) + " TOKENS");
}

TEST(DozerScreen, ATickThatOnlyLosesTokensSaysSoAndPaysNothing) {
  DozerTable t;
  // A column along the left gutter, held by the wall, its first token at the
  // pusher's face: the pusher shoves the last ones past the wall's end.
  Record c = Record::array();
  for (double y = 19; y <= 59; y += 10) c.push_back(Record::array({4.0, y, 1, 0}));
  t.shelf(c);
  t.open();
  const int64_t pulses = t.h->vibrator().pulses();
  for (int i = 0; i < 30 && t.text("Message").empty(); ++i) t.h->advance(DozerScreen::TICK_DT);
  const std::string message = t.text("Message");
  EXPECT_TRUE(message.starts_with("LOST ") && message.ends_with("  OFF THE SIDE")) << message;
  EXPECT_LT(t.saved()["c"].size(), c.size()) << "the shelf is saved without them";
  EXPECT_EQ(t.s().bank.glomb(), 1000);
  EXPECT_FALSE(t.disk()["ledger"].contains("dozer")) << "nothing paid, nothing staked";
  EXPECT_EQ(t.h->vibrator().pulses(), pulses) << "a loss gives no pulse";
}

// A column of touching tokens in lane 2 from where a drop lands to the front
// edge, a bolt worth 25 pressed against its head: a drop there settles the
// column forward and the bolt over the front.
Record column_to_the_front() {
  Record c = Record::array();
  const double lane = rules().lane_x[1];
  for (double y = rules().drop_y + 7; y < 85; y += 10) c.push_back(Record::array({lane, y, 1, 0}));
  c.push_back(Record::array({lane, 89.0, 25, 1}));
  return c;
}

TEST(DozerScreen, ABoltCountsForTheGoalOnlyWhenThePusherPushedIt) {
  {
    SCOPED_TRACE("pushed over by the drop's own settling");
    DozerTable t({"--nofx"});  // no ticks: only the drop moves the shelf
    t.shelf(column_to_the_front());
    t.open();
    ASSERT_TRUE(t.drop(2));
    t.h->advance(0.1);  // the drop shows once its write is on disk
    EXPECT_EQ(t.text("Message"), "BOLT  +25");
    EXPECT_EQ(goal_progress(t.disk(), "dozer_bolt"), 0);
    // The drop's own payout is paid with its stake, in its own write.
    EXPECT_EQ(t.disk()["glomb"], 1000 - 5 + 25);
    EXPECT_EQ(t.disk()["ledger"]["dozer"]["out"], 25);
  }
  {
    SCOPED_TRACE("pushed over by a tick");
    DozerTable t;
    // A column of touching tokens from the pusher's face to a bolt at the
    // front edge: the pusher's first step forward pushes the bolt over.
    Record c = Record::array();
    const double lane = rules().lane_x[1];
    for (double y = 19; y < 85; y += 10) c.push_back(Record::array({lane, y, 1, 0}));
    c.push_back(Record::array({lane, 89.0, 25, 1}));
    t.shelf(c);
    t.open();
    const int64_t pulses = t.h->vibrator().pulses();
    for (int i = 0; i < 30 && t.text("Message").empty(); ++i) t.h->advance(DozerScreen::TICK_DT);
    EXPECT_EQ(t.text("Message"), "BOLT  +25");
    EXPECT_GT(t.h->vibrator().pulses(), pulses);
    EXPECT_EQ(goal_progress(t.disk(), "dozer_bolt"), 1);
    EXPECT_EQ(t.disk()["ledger"]["dozer"]["hands"], 0) << "a tick pays without a hand";
    EXPECT_EQ(t.disk()["ledger"]["dozer"]["out"], 25);
  }
}

TEST(DozerScreen, AStallOfASecondRunsOnlyFourTicks) {
  DozerTable t;
  t.open();
  t.h->app_paused();
  const int64_t phase = t.saved()["t"].get<int64_t>();
  t.h->back();
  // One frame a second long, as after the phone woke up.
  t.h->app().frame(1.0);
  t.h->app_paused();
  const int64_t stroke = 2 * rules().k;
  EXPECT_EQ(t.saved()["t"].get<int64_t>(), (phase + DozerScreen::MAX_TICKS) % stroke);
}

TEST(DozerScreen, LeavingForTheYardOrClosingTheAppSavesTheShelfAsItIsThen) {
  for (const bool close : {false, true}) {
    SCOPED_TRACE(close ? "closing the app" : "leaving for the yard");
    DozerTable t;
    // One token far from the edge: no tick pays, so no tick saves.
    t.shelf(Record::array({Record::array({50, 40, 5, 0})}));
    t.open();
    const int64_t phase = t.saved()["t"].get<int64_t>();
    t.h->app().frame(1.0);  // the pusher moves on by as many ticks as a frame runs
    ASSERT_EQ(t.saved()["t"].get<int64_t>(), phase) << "nothing but the leaving saves the shelf";

    if (close) {
      t.h.reset();  // the player closes the app
    } else {
      ASSERT_TRUE(t.h->nav().switch_to("Yard"));
      t.s().save.finish();
    }
    std::ifstream in(t.path / "save.json");
    const Record saved = Record::parse(in, nullptr, false);
    EXPECT_EQ(saved["dozer"]["t"].get<int64_t>(),
              (phase + DozerScreen::MAX_TICKS) % (2 * rules().k));
  }
}

TEST(DozerScreen, AWipeOfTheSaveWhileTheScreenIsOpenStaysWiped) {
  DozerTable t;
  t.open();
  ASSERT_TRUE(t.disk().contains("dozer"));
  // RESET SAVE from the pause menu's settings.
  t.s().save.replace(t.s().save.defaults());
  t.s().save.write();
  t.h->advance(1);
  ASSERT_TRUE(t.tap("YARD"));
  t.h->advance(0.2);
  EXPECT_FALSE(t.disk().contains("dozer")) << "the old shelf is not written into the fresh save";
}

TEST(DozerScreen, DamagedShelvesAreRepairedOrRestockedAndSavedAtOnce) {
  const Record damaged[] = {
      Record("shelf"),
      Record{{"t", 3}, {"c", "tokens"}},
      Record{{"t", -2.5}, {"c", Record::array({Record::array({50.0, 40.0, 1, 0}), "junk"})}},
  };
  for (const Record& shelf : damaged) {
    SCOPED_TRACE(shelf.dump());
    DozerTable t;
    t.s().save.data["dozer"] = shelf;
    t.s().save.write();
    t.open();
    const Record saved = t.saved();
    ASSERT_TRUE(saved.is_object());
    ASSERT_TRUE(saved["c"].is_array());
    for (const Record& token : saved["c"]) EXPECT_TRUE(token.is_array() && token.size() == 4);
    EXPECT_TRUE(saved["t"].is_number_integer());
  }
}

TEST(DozerScreen, TokensOfAValueNoDoorsBetMakesAreTakenOffTheShelf) {
  // Coins of a bet (10, and 200 from a door's tier) and the stock's 1, a bolt
  // of five 20s: all could be. A coin of a million, a bolt of 7 and a coin
  // of 25 (a bolt's value on a coin) could not.
  const Record sound =
      Record::array({Record::array({15.0, 50.0, 10, 0}), Record::array({27.0, 50.0, 200, 0}),
                     Record::array({39.0, 50.0, 1, 0}), Record::array({51.0, 50.0, 100, 1})});
  Record tokens = sound;
  tokens.push_back(Record::array({63.0, 50.0, 1'000'000, 0}));
  tokens.push_back(Record::array({75.0, 50.0, 7, 1}));
  tokens.push_back(Record::array({87.0, 50.0, 25, 0}));
  DozerTable t;
  t.shelf(tokens);
  testing::internal::CaptureStderr();
  t.open();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("dozer: tokens"), std::string::npos);
  const Record saved = t.saved();
  std::vector<std::pair<int64_t, int64_t>> kept;
  for (const Record& token : saved["c"]) kept.emplace_back(token[2], token[3]);
  const std::vector<std::pair<int64_t, int64_t>> want = {{10, 0}, {200, 0}, {1, 0}, {100, 1}};
  EXPECT_EQ(kept, want);
}

TEST(DozerScreen, ASavedBetTheBalanceNoLongerCoversFallsToTheFirstBet) {
  DozerTable t;
  t.shelf(Record::array(), 20);
  t.balance(12);
  t.open();
  EXPECT_EQ(t.text("Hint"), "TAP A LANE: DROP ONE TOKEN, COSTS 5");
}

}  // namespace

namespace {

TEST(DozerScreen, TheLaneButtonsRunAsTheLanesDoInEitherHand) {
  // The board is not mirrored for the left hand, so the buttons tied to its
  // lanes are not either: the leftmost button drops into the leftmost lane.
  const DozerRules r = rules();
  ASSERT_TRUE(std::is_sorted(r.lane_x.begin(), r.lane_x.end()));
  for (const bool left_hand : {false, true}) {
    SCOPED_TRACE(left_hand ? "left hand" : "right hand");
    DozerTable t;
    t.s().settings.set_value("left_hand", left_hand);
    t.open();
    t.h->tree().layout();
    float last = -1;
    for (size_t i = 0; i < r.lane_x.size(); ++i) {
      const Node* lane = t.h->find("Lane" + std::to_string(i + 1));
      ASSERT_NE(lane, nullptr);
      const float x = lane->global_rect().center().x;
      EXPECT_GT(x, last) << "lane " << i + 1;
      last = x;
    }
  }
}

TEST(DozerScreen, WhileTheLanesWaitForTheNextStrokeTheHintSaysSo) {
  DozerTable t;
  t.open();
  ASSERT_TRUE(t.drop(2));
  auto* lane = dynamic_cast<Button*>(t.h->find("Lane1"));
  ASSERT_NE(lane, nullptr);
  ASSERT_TRUE(lane->disabled) << "one drop per stroke";
  EXPECT_EQ(t.text("Hint"), "NEXT DROP ON THE NEXT STROKE");
  for (int i = 0; i < 600 && lane->disabled; ++i) t.h->advance(Harness::FRAME_SECS);
  ASSERT_FALSE(lane->disabled);
  EXPECT_EQ(t.text("Hint"), "TAP A LANE: DROP ONE TOKEN, COSTS 5");
}

}  // namespace

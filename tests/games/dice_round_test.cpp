// The dice table's rolls: what each bet did and what it cost and paid, the
// point in play kept in the in-play slot and emptied by the roll that
// decides it, and the bet and the field held to what the balance covers.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/progression/goals.h"
#include "dice_table.h"
#include "kit/button.h"

namespace {

using dicetest::roll;
using gametest::GameTable;

struct Table : GameTable {
  explicit Table(int64_t balance = 1000) : GameTable("Dice") {
    effects(false);
    this->balance(balance);
    open();
  }
  Record ledger() { return disk()["ledger"].value("dice", Record::object()); }
  /// Today's progress of the goal `id`.
  int64_t goal(std::string_view id) {
    const std::string day = Goals::today(s(), s().clock.local_date());
    for (const GoalRow& row : Goals::config()) {
      if (row.id == id) return Goals::progress(Goals::state(s()), row, day);
    }
    ADD_FAILURE() << "no goal " << id;
    return -1;
  }
  bool enabled(const std::string& prefix) {
    Button* b = button(prefix);
    return b && !b->disabled;
  }
};

struct RollCase {
  const char* what;
  bool field;
  std::vector<int64_t> totals;
  std::string message;
  std::string sub;
  int64_t hands, in, out;
};

TEST(DiceRound, EachRollSaysWhatEveryBetDidAndTheLedgerCountsEveryGlomb) {
  const std::vector<RollCase> cases = {
      {"craps on the come-out", false, {2}, "2   CRAPS", "PASS LOST 10", 1, 10, 0},
      {"a natural eleven", false, {11}, "11   PASS WINS  +20", "", 1, 10, 20},
      {"a seven with the field on", true, {7}, "7   PASS WINS  +20", "FIELD LOST 10", 1, 20, 20},
      {"twelve: craps, and the field pays double",
       true,
       {12},
       "12   CRAPS",
       "PASS LOST 10   \xC2\xB7   FIELD PAID +30",
       1,
       20,
       30},
      {"a point of 4 made, the field riding every roll",
       true,
       {4, 4},
       "4   PASS WINS  +20",
       "FIELD PAID +20",
       1,
       30,
       60},
      {"a point of 5 lost to a seven",
       true,
       {5, 9, 7},
       "7   SEVEN OUT",
       "PASS LOST 10   \xC2\xB7   FIELD LOST 10",
       1,
       40,
       20},
  };
  for (const RollCase& c : cases) {
    SCOPED_TRACE(c.what);
    Table t;
    if (c.field) {
      ASSERT_TRUE(t.tap("FIELD 10  OFF"));
    }
    for (int64_t total : c.totals) ASSERT_TRUE(roll(t, total));
    EXPECT_EQ(t.text("Message"), c.message);
    EXPECT_EQ(t.text("SubLine"), c.sub);
    EXPECT_EQ(t.ledger(), (Record{{"hands", c.hands}, {"in", c.in}, {"out", c.out}}));
    EXPECT_EQ(t.s().bank.glomb(), 1000 - c.in + c.out);
    EXPECT_TRUE(t.disk()["in_play"].is_null()) << "a decided bet leaves nothing open";
    EXPECT_EQ(t.text("PhaseLine"), "COME OUT");
  }
}

TEST(DiceRound, APointIsAnOpenHandUntilTheRollThatDecidesIt) {
  Table t;
  ASSERT_TRUE(roll(t, 6));
  EXPECT_EQ(t.text("Message"), "6   POINT IS 6");
  EXPECT_EQ(t.text("PhaseLine"), "POINT  6");
  EXPECT_EQ(t.text("StakeLine"), "PASS BET  10");
  EXPECT_EQ(t.text("PuckText"), "ON");
  EXPECT_EQ(t.text("PassChipAmount"), "10");
  EXPECT_FALSE(t.enabled("BET ")) << "the bet is on the line";
  EXPECT_NE(t.button("ROLL")->text, "ROLL  10");
  EXPECT_EQ(t.button("ROLL")->text, "ROLL");
  Record slot = t.disk()["in_play"];
  EXPECT_EQ(slot["game"], "dice");
  EXPECT_EQ(slot["state"]["phase"], "point");
  EXPECT_EQ(slot["state"]["point"], 6);
  EXPECT_EQ(slot["state"]["pass"], 10);
  EXPECT_EQ(slot["tier"], (Record{{"bets", {10, 25, 50}}}));
  EXPECT_EQ(t.ledger(), (Record{{"hands", 0}, {"in", 10}, {"out", 0}, {"take", 10}}))
      << "the pass bet is booked as the open hand's take until the hand ends";
  EXPECT_EQ(t.goal("daily_play"), 0) << "a round is played only once it is decided";

  ASSERT_TRUE(roll(t, 8));
  EXPECT_EQ(t.text("Message"), "8   ROLL AGAIN");
  const dicetest::Dice shown = dicetest::faces(t);
  EXPECT_EQ(shown[0] + shown[1], 8);
  slot = t.disk()["in_play"];
  EXPECT_EQ(slot["state"]["dice"], (Record{shown[0], shown[1]})) << "the last roll is kept";
  EXPECT_EQ(t.s().bank.glomb(), 990) << "a roll on a point without the field is free";

  ASSERT_TRUE(roll(t, 7));
  EXPECT_EQ(t.text("Message"), "7   SEVEN OUT");
  EXPECT_EQ(t.text("PhaseLine"), "COME OUT");
  EXPECT_EQ(t.text("PuckText"), "OFF");
  EXPECT_TRUE(t.disk()["in_play"].is_null());
  EXPECT_EQ(t.ledger(), (Record{{"hands", 1}, {"in", 10}, {"out", 0}}));
  EXPECT_TRUE(t.enabled("BET 25"));
  EXPECT_EQ(t.button("ROLL")->text, "ROLL  10");
  EXPECT_EQ(t.goal("daily_play"), 1);
  EXPECT_EQ(t.goal("dice_wins"), 0);

  ASSERT_TRUE(roll(t, 11));
  EXPECT_EQ(t.goal("daily_play"), 2);
  EXPECT_EQ(t.goal("dice_wins"), 1);
}

TEST(DiceRound, WithTheWholeBalanceOnThePointTheDiceStillRoll) {
  Table t(10);
  ASSERT_TRUE(roll(t, 6));
  EXPECT_EQ(t.s().bank.glomb(), 0);
  EXPECT_TRUE(t.enabled("ROLL"));
  EXPECT_FALSE(t.enabled("FIELD")) << "the field needs a bet the balance does not have";
  ASSERT_TRUE(roll(t, 8));
  EXPECT_EQ(t.text("Message"), "8   ROLL AGAIN");
  ASSERT_TRUE(roll(t, 6));
  EXPECT_EQ(t.text("Message"), "6   PASS WINS  +20");
  EXPECT_EQ(t.s().bank.glomb(), 20);
}

TEST(DiceRound, TheFieldSwitchesItselfOffOnceTheBalanceCannotCoverIt) {
  Table t(30);
  ASSERT_TRUE(t.tap("FIELD 10  OFF"));
  ASSERT_TRUE(roll(t, 6));  // pass 10 and field 10; 6 is no field total
  EXPECT_EQ(t.s().bank.glomb(), 10);
  EXPECT_EQ(t.button("FIELD")->text, "FIELD 10  ON") << "10 still covers the field on a point";
  EXPECT_EQ(t.button("ROLL")->text, "ROLL  + FIELD");
  ASSERT_TRUE(roll(t, 8));
  EXPECT_EQ(t.text("SubLine"), "FIELD LOST 10");
  EXPECT_EQ(t.s().bank.glomb(), 0);
  EXPECT_EQ(t.button("FIELD")->text, "FIELD 10  OFF");
  EXPECT_FALSE(t.enabled("FIELD"));
  EXPECT_EQ(t.button("ROLL")->text, "ROLL");
  EXPECT_TRUE(t.enabled("ROLL"));
}

TEST(DiceRound, ShortOfTheSmallestBetRollSaysWhyAndChargesNothing) {
  Table t(5);
  EXPECT_FALSE(t.enabled("BET "));
  EXPECT_FALSE(t.enabled("FIELD"));
  ASSERT_TRUE(t.enabled("ROLL  10"));
  ASSERT_TRUE(t.tap("ROLL"));
  EXPECT_EQ(t.text("Message"), "NOT ENOUGH GLOMB");
  EXPECT_EQ(t.s().bank.glomb(), 5);
  EXPECT_TRUE(t.ledger().empty());
  EXPECT_EQ(t.text("PhaseLine"), "COME OUT");
}

TEST(DiceRound, TheBetIsRememberedAndFallsToWhatTheBalanceCovers) {
  Table t(60);
  ASSERT_TRUE(t.tap("BET 50"));
  EXPECT_EQ(t.button("ROLL")->text, "ROLL  50");
  EXPECT_EQ(t.s().settings.get_value("last_bet_dice"), 50);
  ASSERT_TRUE(roll(t, 3));  // craps: 10 left
  EXPECT_EQ(t.button("ROLL")->text, "ROLL  10") << "the last bet the balance covers";

  t.restart();
  t.effects(false);
  t.balance(1000);
  t.open();
  EXPECT_EQ(t.button("ROLL")->text, "ROLL  50") << "the remembered bet";
}

}  // namespace

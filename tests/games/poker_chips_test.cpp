// Chips are never made or lost at the poker table. Many seeded hands are
// played through the screen, the player's actions drawn from a generator of
// the test's own, and the save file is read at every step: the table's chips
// and the rake taken so far always add up to every buy-in (the player's and
// the bots' top-ups), across a kill mid-hand and its resume, and over the
// whole sit the bank moves by exactly the ledger's net for poker.
#include <gtest/gtest.h>

#include <string>

#include "core/progression/ledger.h"
#include "poker_table.h"
#include "services/rng.h"

using pokertest::chips;
using pokertest::Table;

namespace {

constexpr int64_t BUY_IN = 100;

// What the table holds against what came in: tracks the rake of every
// showdown it sees and the top-up of every bot that a showdown left broke.
struct Books {
  int64_t bought = 4 * BUY_IN;
  int64_t raked = 0;
  bool counted = false;  // this showdown's rake and top-ups are in

  void check(const Holdem& h) {
    if (h.street() == Street::showdown && h.result() && !counted) {
      raked += h.result()->rake;
      counted = true;
    }
    EXPECT_EQ(chips(h) + raked, bought) << "chips " << chips(h) << ", rake " << raked;
  }
  // The next hand tops up every bot the last one left without chips.
  void next_hand(const Holdem& ended) {
    for (int s = 1; s < ended.seats(); ++s) {
      if (ended.stacks()[s] <= 0) bought += BUY_IN;
    }
    counted = false;
  }
};

// One of the player's actions, drawn from `pick` among the buttons shown.
bool play_a_turn(Table& t, Rng& pick) {
  const double r = pick.randf();
  const char* name = r < 0.15   ? "Fold"
                     : r < 0.8  ? "CheckCall"
                     : r < 0.95 ? "RaiseTo"
                                : "RaiseAllIn";
  if (!t.shows(name)) name = "CheckCall";
  return t.press(name);
}

TEST(PokerChips, EveryChipIsAccountedForOverManyHandsAKillAndAResume) {
  Table t;
  t.effects(false);
  t.balance(1000);
  t.open();
  t.sit(11);
  Books books;
  Rng pick(3);
  int hands = 1;
  bool killed = false;
  while (hands < 40) {
    auto h = t.table();
    ASSERT_TRUE(h);
    books.check(*h);
    if (h->street() == Street::showdown) {
      if (h->stacks()[0] <= 0) break;  // broke: only LEAVE TABLE is left
      books.next_hand(*h);
      ASSERT_TRUE(t.press("NextHand"));
      ++hands;
      continue;
    }
    ASSERT_EQ(h->to_act(), 0) << "with the effects off the bots never leave the player waiting";
    if (hands == 17 && !killed) {
      // Killed with the player to act: the same chips come back.
      killed = true;
      t.restart();
      t.effects(false);
      t.open();
      ASSERT_EQ(t.stored(), h->to_dict());
      continue;
    }
    ASSERT_TRUE(play_a_turn(t, pick));
  }
  EXPECT_TRUE(killed);
  EXPECT_GE(hands, 10);

  // The cash-out: the bank gains the stack, the ledger's net is the bank's move.
  const int64_t out = t.table()->stacks()[0];
  ASSERT_TRUE(t.press("CashOut"));
  t.h->advance(0.1);
  const Record saved = t.disk();
  const LedgerEntry entry = Ledger::read(saved["ledger"]["poker"]);
  EXPECT_EQ(entry.in, BUY_IN);
  EXPECT_EQ(entry.out, out);
  EXPECT_EQ(entry.hands, hands);
  EXPECT_EQ(saved["glomb"].get<int64_t>() - 1000, entry.net());
}

// Skipping folded hands deals on at once, without a showdown to look at: the
// table is then checked against its buy-ins on a rake-free copy of the sit.
TEST(PokerChips, SkippedHandsKeepEveryChip) {
  Table t;
  t.balance(1000);
  t.open();
  t.sit(21);
  // The same sit with the rake at nothing, as the app would find it after a kill.
  Record state = t.stored();
  state["cfg"]["rake_pct"] = 0.0;
  t.put(*Holdem::from_dict(state), pokertest::tier(BUY_IN, 2));
  t.restart();
  t.open();
  for (int i = 0; i < 25; ++i) {
    // At the player's turn, fold and skip the rest of the hand.
    for (int frames = 0; frames < 600 && !t.shows("Fold") && !t.shows("NextHand"); ++frames)
      t.h->advance(0.05);
    if (t.shows("NextHand")) {
      if (t.table()->stacks()[0] <= 0) break;
      ASSERT_TRUE(t.press("NextHand"));
      continue;
    }
    ASSERT_TRUE(t.press("Fold"));
    if (t.shows("SkipHand")) {
      ASSERT_TRUE(t.h->tap(t.h->find("SkipHand")));
    }
    t.h->advance(0.2);
    auto h = t.table();
    ASSERT_TRUE(h);
    // Every top-up is a whole buy-in, and nothing else comes in or goes.
    EXPECT_EQ(chips(*h) % BUY_IN, 0) << chips(*h);
    EXPECT_GE(chips(*h), 4 * BUY_IN);
  }
  EXPECT_GE(Ledger::entry(t.s().save, "poker").hands, 10);
}

}  // namespace

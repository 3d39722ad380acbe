/*
 * Plays scripted hands on small tables and checks the blinds, the turn order, the raise limits,
 * the payouts and the rake. Most tests follow one path: build a table from a config and stacks,
 * start a hand, push actions through play, then read the state or the result. Who acts first
 * follows from the button, which on a new table lands on the first seat with chips after seat 0,
 * so the scripts depend on that. Where the cards matter, start_hand is given a stacked deck in
 * place of a shuffled one.
 */
#include "core/cards/holdem.h"

#include <gtest/gtest.h>

#include <numeric>

#include "poker_fixtures.h"

using poker_fixtures::stacked;

namespace {

// With the defaults no rake is taken, so the stacks after a hand add up to the buy-ins.
Record config(int64_t bb, double rake_pct = 0.0, int64_t cap_bb = 0) {
  return Record{{"bb", bb}, {"rake_pct", rake_pct}, {"rake_cap_bb", cap_bb}};
}

int64_t sum(const std::vector<int64_t>& v) {
  // The type of the starting value is the type of the running total; a plain 0 would add up in
  // int.
  return std::accumulate(v.begin(), v.end(), int64_t{0});
}

// Plays `actions` ("seat action amount" steps) and stops at the first refusal.
void play(Holdem& t, const std::vector<std::tuple<int, PokerAction, int64_t>>& actions) {
  for (const auto& [seat, name, amount] : actions) {
    // A failed assertion here leaves only this helper, not the test that called it, so callers
    // check the street or the seat to act afterwards.
    ASSERT_TRUE(t.act(seat, name, amount)) << seat << " " << action_name(name) << " " << amount;
  }
}

}  // namespace

TEST(Holdem, NewTableHasNoHand) {
  const Holdem t(config(2), {100, 100, 100});
  EXPECT_EQ(t.seats(), 3);
  // Showdown is also the street of a table that has not dealt yet; the missing result tells it
  // apart from a finished hand.
  EXPECT_EQ(t.street(), Street::showdown);
  EXPECT_EQ(t.to_act(), -1);
  EXPECT_FALSE(t.active());
  EXPECT_FALSE(t.result().has_value());
  EXPECT_EQ(t.folded(), std::vector<bool>(3, true));
  EXPECT_EQ(t.funded(), (std::vector<int>{0, 1, 2}));
  // With no hand running there is nothing to do, not even fold.
  EXPECT_FALSE(t.legal(0).fold);
}

TEST(Holdem, PostsBlindsAfterTheButton) {
  struct Case {
    std::vector<int64_t> stacks;
    int64_t bb;
    int button, small, big, first;
    int64_t small_post;
  };
  // The small blind is half the big blind rounded down: 5 / 2 gives 2. In the last case seat 1 is
  // broke, so the button goes to seat 2, the blinds to seats 3 and 0, and the action comes back
  // round to seat 2.
  const Case cases[] = {
      {{100, 100, 100, 100}, 2, 1, 2, 3, 0, 1},
      {{100, 100, 100, 100}, 5, 1, 2, 3, 0, 2},
      // Heads-up the button posts the big blind and the small blind acts first.
      {{100, 100}, 2, 1, 0, 1, 0, 1},
      // Seats without chips are skipped by the button and the blinds.
      {{0, 100, 0, 100}, 2, 1, 3, 1, 3, 1},
      {{100, 0, 100, 100}, 2, 2, 3, 0, 2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "bb " << c.bb << " seats " << c.stacks.size());
    Rng rng(1);
    Holdem t(config(c.bb), c.stacks);
    ASSERT_TRUE(t.start_hand(rng));
    EXPECT_EQ(t.button(), c.button);
    EXPECT_EQ(t.bets()[static_cast<size_t>(c.small)], c.small_post);
    EXPECT_EQ(t.bets()[static_cast<size_t>(c.big)], c.bb);
    EXPECT_EQ(t.current_bet(), c.bb);
    EXPECT_EQ(t.pot(), c.small_post + c.bb);
    EXPECT_EQ(t.to_act(), c.first);
    EXPECT_EQ(t.street(), Street::preflop);
    for (size_t s = 0; s < c.stacks.size(); ++s) {
      // A seat without chips gets no cards and counts as folded from the start, which keeps it out
      // of the turn order.
      EXPECT_EQ(t.holes()[s].size(), c.stacks[s] > 0 ? 2u : 0u);
      EXPECT_EQ(t.folded()[s], c.stacks[s] == 0);
    }
  }
}

TEST(Holdem, HeadsUpSmallBlindActsFirstOnEveryStreet) {
  Rng rng(1);
  Holdem t(config(2), {100, 100});
  ASSERT_TRUE(t.start_hand(rng));
  // The call levels the bets at 2, but the street stays open because the big blind has not acted
  // yet.
  play(t, {{0, PokerAction::call, 0}});
  EXPECT_EQ(t.to_act(), 1);  // the big blind's option
  play(t, {{1, PokerAction::check, 0}});
  EXPECT_EQ(t.street(), Street::flop);
  EXPECT_EQ(t.to_act(), 0);
  // The button moves on: next hand seat 0 has the button and the big blind.
  play(t, {{0, PokerAction::fold, 0}});
  ASSERT_TRUE(t.start_hand(rng));
  EXPECT_EQ(t.button(), 0);
  // Seat 1 is now the small blind, so it has posted 1 and opens the hand.
  EXPECT_EQ(t.bets(), (std::vector<int64_t>{2, 1}));
  EXPECT_EQ(t.to_act(), 1);
}

TEST(Holdem, BigBlindKeepsItsOptionWhenEveryoneCalls) {
  Rng rng(1);
  Holdem t(config(2), {100, 100, 100, 100});
  ASSERT_TRUE(t.start_hand(rng));
  play(t, {{0, PokerAction::call, 0}, {1, PokerAction::call, 0}, {2, PokerAction::call, 0}});
  ASSERT_EQ(t.street(), Street::preflop);
  ASSERT_EQ(t.to_act(), 3);
  // Posting a blind does not count as acting, which is what keeps the street open for seat 3.
  EXPECT_FALSE(t.acted()[3]);
  const Legal l = t.legal();
  EXPECT_TRUE(l.fold);
  EXPECT_TRUE(l.check);
  EXPECT_EQ(l.call, 0);
  // The bet of 2 plus the last raise of 2. The maximum is a street total as well: the 2 posted
  // plus the 98 still behind.
  EXPECT_EQ(l.min_raise, 4);
  EXPECT_EQ(l.max_raise, 100);
  play(t, {{3, PokerAction::check, 0}});
  EXPECT_EQ(t.street(), Street::flop);
  EXPECT_EQ(t.board().size(), 3u);
  EXPECT_EQ(t.to_act(), 2);  // first after the button
  EXPECT_EQ(t.current_bet(), 0);
  // A new street clears the bet, but the smallest raise goes back to one big blind rather than to
  // zero.
  EXPECT_EQ(t.last_raise(), 2);
}

TEST(Holdem, ShortAllInRaiseReopensWithoutMovingTheMinimum) {
  Rng rng(1);
  Holdem t(config(2), {100, 8, 100, 100});
  ASSERT_TRUE(t.start_hand(rng));
  play(t, {{0, PokerAction::raise, 6}});
  // Raising from 2 to 6 is a raise of 4, so the next full raise is to 6 + 4 = 10.
  EXPECT_EQ(t.last_raise(), 4);
  Legal l = t.legal(1);
  EXPECT_EQ(l.min_raise, 8);  // all it has: short of the full raise to 10
  EXPECT_EQ(l.max_raise, 8);
  play(t, {{1, PokerAction::raise, 8}});
  EXPECT_EQ(t.current_bet(), 8);
  // Going from 6 to 8 adds only 2, less than a full raise, so the raise size stays 4 and the next
  // minimum is 8 + 4 = 12.
  EXPECT_EQ(t.last_raise(), 4);
  EXPECT_TRUE(t.allin()[1]);
  EXPECT_EQ(t.legal(2).min_raise, 12);
  play(t, {{2, PokerAction::call, 0}, {3, PokerAction::call, 0}});
  // The raiser to 6 had acted, but must act again.
  ASSERT_EQ(t.to_act(), 0);
  l = t.legal();
  // It has 6 in against a bet of 8, and it may raise again as well as call.
  EXPECT_EQ(l.call, 2);
  EXPECT_EQ(l.min_raise, 12);
}

TEST(Holdem, ShortBigBlindStillSetsTheBet) {
  Rng rng(1);
  Holdem t(config(2), {100, 100, 100, 1});
  ASSERT_TRUE(t.start_hand(rng));
  EXPECT_EQ(t.bets()[3], 1);
  EXPECT_TRUE(t.allin()[3]);
  // The bet to match is the full big blind, even though the seat that posted it had only 1 chip.
  EXPECT_EQ(t.current_bet(), 2);
  EXPECT_EQ(t.legal(0).call, 2);
}

TEST(Holdem, RefusedActionsChangeNothing) {
  Rng rng(1);
  Holdem t(config(2), {100, 100, 100, 100});
  ASSERT_TRUE(t.start_hand(rng));
  // The whole record is compared, so a change to any saved field by a refused action would be
  // noticed.
  const Record before = t.to_dict();
  const std::tuple<int, PokerAction, int64_t> refused[] = {
      {1, PokerAction::call, 0},     // not its turn
      {0, PokerAction::check, 0},    // a bet is owed
      {0, PokerAction::raise, 3},    // below the minimum raise
      {0, PokerAction::raise, 101},  // more than it has
      {-1, PokerAction::fold, 0},   {9, PokerAction::fold, 0},
  };
  // All the refusals run on one table, which works because each must leave it as it was.
  for (const auto& [seat, name, amount] : refused) {
    EXPECT_FALSE(t.act(seat, name, amount)) << seat << " " << action_name(name) << " " << amount;
    EXPECT_EQ(t.to_dict(), before);
  }
  // A seat that cannot put in more than a call has no raise at all.
  play(t, {{0, PokerAction::raise, 6}});
  Holdem short_stack(config(2), {100, 3, 100, 100});
  ASSERT_TRUE(short_stack.start_hand(rng));
  play(short_stack, {{0, PokerAction::raise, 6}});
  const Legal l = short_stack.legal(1);
  // The bet is 6 but the seat has 3, so the call is cut down to its stack.
  EXPECT_EQ(l.call, 3);
  EXPECT_EQ(l.min_raise, 0);
  EXPECT_EQ(l.max_raise, 0);
  // The same 3 chips are refused as a raise and accepted as a call, which puts the seat all in.
  EXPECT_FALSE(short_stack.act(1, PokerAction::raise, 3));
  EXPECT_TRUE(short_stack.act(1, PokerAction::call));
  EXPECT_TRUE(short_stack.allin()[1]);
}

TEST(Holdem, EveryoneFoldsToTheBigBlind) {
  Rng rng(1);
  Holdem t(config(2, 0.05, 3), {100, 100, 100, 100});
  ASSERT_TRUE(t.start_hand(rng));
  play(t, {{0, PokerAction::fold, 0}, {1, PokerAction::fold, 0}, {2, PokerAction::fold, 0}});
  ASSERT_EQ(t.street(), Street::showdown);
  ASSERT_TRUE(t.result().has_value());
  EXPECT_EQ(t.result()->winners, (std::vector<int>{3}));
  EXPECT_EQ(t.result()->rake, 0);  // no flop, no rake
  // The big blind's second chip was never matched, so it goes back as a refund and is not part of
  // paid. Seat 3 ends on 100 - 2 + 1 + 2 = 101.
  EXPECT_EQ(t.result()->paid, (std::vector<int64_t>{0, 0, 0, 2}));
  EXPECT_EQ(t.stacks(), (std::vector<int64_t>{100, 100, 99, 101}));
  // The refund is taken off the contribution too, which leaves 1 for the big blind instead of 2.
  EXPECT_EQ(t.contrib(), (std::vector<int64_t>{0, 0, 1, 1}));
  EXPECT_EQ(t.pot(), 0);
  EXPECT_EQ(t.to_act(), -1);

  // A pot the rake would touch, won before the flop: a raise and a call, then
  // an all-in that the others fold to. 181 called chips, 5% of them 9, capped
  // at 6: still no rake.
  Holdem raised(config(2, 0.05, 3), {100, 100, 100, 100});
  ASSERT_TRUE(raised.start_hand(rng));
  play(raised, {{0, PokerAction::raise, 60},
                {1, PokerAction::call, 0},
                {2, PokerAction::fold, 0},
                {3, PokerAction::raise, 100},
                {0, PokerAction::fold, 0},
                {1, PokerAction::fold, 0}});
  ASSERT_EQ(raised.street(), Street::showdown);
  ASSERT_TRUE(raised.result().has_value());
  EXPECT_EQ(raised.result()->rake, 0) << "no flop, no rake";
  // Seat 3 gets its unmatched 40 back and wins 60 + 60 + 1 from the others plus its own matched
  // 60.
  EXPECT_EQ(raised.stacks()[3], 100 + 60 + 60 + 1);
  // The first table's hand is over, so even a check is refused.
  EXPECT_FALSE(t.act(3, PokerAction::check));
}

TEST(Holdem, FoldToABetAfterTheFlopReturnsItAndRakes) {
  Rng rng(1);
  Holdem t(config(2, 0.05, 3), {100, 100});
  ASSERT_TRUE(t.start_hand(rng));
  play(t, {{0, PokerAction::raise, 20}, {1, PokerAction::call, 0}});
  ASSERT_EQ(t.street(), Street::flop);
  play(t, {{0, PokerAction::raise, 30}, {1, PokerAction::fold, 0}});
  ASSERT_TRUE(t.result().has_value());
  EXPECT_EQ(t.result()->rake, 2);  // 5% of the 40 that was called
  // The bet of 30 was not called and goes back before the rake is worked out. From the 40 left, 2
  // are raked and 38 paid, so seat 0 ends on 100 - 20 + 38 = 118.
  EXPECT_EQ(t.result()->paid, (std::vector<int64_t>{38, 0}));
  EXPECT_EQ(t.stacks(), (std::vector<int64_t>{118, 80}));
  EXPECT_EQ(t.contrib(), (std::vector<int64_t>{20, 20}));
}

TEST(Holdem, SidePotsSplitsAndOddChips) {
  struct Case {
    const char* what;
    std::vector<int64_t> stacks;
    Record cfg;
    std::vector<std::string> holes;
    const char* board;
    std::vector<int64_t> paid;
    int64_t rake;
    std::vector<int> winners;
  };
  // On the board with Q, J and T the last two hands both make the ace-high straight, and the first
  // has only a high card.
  const std::vector<std::string> tie = {"2c 3d", "Ah Kd", "As Kc"};
  // Seat 0 can win only from the main pot. With stacks of 30/100/100 that is 3 x 30 = 90, and the
  // side pot is 2 x 70 = 140. With 31 the main pot is 93, split 47 and 46, and the side pot is
  // 138. In the raked case 5% of 230 is over the cap of 6, so the main pot pays 84, or 42 each.
  const Case cases[] = {
      {"30/100/100, the two big stacks tie",
       {30, 100, 100},
       config(2),
       tie,
       "Qh Jc Ts 7d 4h",
       {0, 45 + 70, 45 + 70},
       0,
       {1, 2}},
      // The odd chip of the main pot goes to seat 1, though seat 2 sits
      // first after the button.
      {"31/100/100, one odd chip",
       {31, 100, 100},
       config(2),
       tie,
       "Qh Jc Ts 7d 4h",
       {0, 47 + 69, 46 + 69},
       0,
       {1, 2}},
      {"the short stack wins only the main pot",
       {30, 100, 100},
       config(2),
       {"4c 4d", "Ah Kd", "As Kc"},
       "Qh Jc 5s 7d 4h",
       {90, 70, 70},
       0,
       {0, 1, 2}},
      // The rake comes out of the main pot first.
      {"rake on the main pot",
       {30, 100, 100},
       config(2, 0.05, 3),
       tie,
       "Qh Jc Ts 7d 4h",
       {0, 42 + 70, 42 + 70},
       6,
       {1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Rng rng(1);
    Holdem t(c.cfg, c.stacks);
    ASSERT_TRUE(t.start_hand(rng, stacked(c.holes, c.board)));
    ASSERT_EQ(t.to_act(), 1);
    // Seat 1 puts in its whole stack and the others call, so nobody is left to act and the board
    // is dealt out at once.
    play(t, {{1, PokerAction::raise, 100}, {2, PokerAction::call, 0}, {0, PokerAction::call, 0}});
    ASSERT_EQ(t.street(), Street::showdown);
    ASSERT_TRUE(t.result().has_value());
    EXPECT_EQ(t.board(), poker_fixtures::cards(c.board));
    EXPECT_EQ(t.result()->paid, c.paid);
    EXPECT_EQ(t.result()->rake, c.rake);
    // Winners of a side pot are listed too, so in the third case all three seats appear.
    EXPECT_EQ(t.result()->winners, c.winners);
    EXPECT_EQ(sum(t.stacks()) + c.rake, sum(c.stacks));
  }
}

TEST(Holdem, RakeIsAShareOfThePotUpToTheCap) {
  struct Case {
    int64_t stack;
    double pct;
    int64_t cap_bb;
    int64_t rake;
  };
  // The rake is rounded down, but 100 x 0.29 comes out as 28.999999999999996 in doubles and must
  // still give 29, so a bare truncation to 28 would fail here.
  const Case cases[] = {
      {50, 0.05, 3, 5},     // pot 100
      {100, 0.05, 3, 6},    // pot 200: capped at 3 big blinds
      {50, 0.29, 100, 29},  // 100 x 0.29 is a hair below 29 in binary
      {50, 0.05, 0, 0},     // no cap, no rake
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stack << " " << c.pct << " " << c.cap_bb);
    Rng rng(1);
    Holdem t(config(2, c.pct, c.cap_bb), {c.stack, c.stack});
    // Seat 0's pair of aces stays ahead on this board, so the whole pot less the rake goes to one
    // seat.
    ASSERT_TRUE(t.start_hand(rng, stacked({"Ac Ad", "7c 2d"}, "Kh 9s 5d 3c Jh")));
    play(t, {{0, PokerAction::raise, c.stack}, {1, PokerAction::call, 0}});
    // Both all-in before the flop: the board runs out and the hand settles.
    ASSERT_EQ(t.street(), Street::showdown);
    EXPECT_EQ(t.board().size(), 5u);
    EXPECT_EQ(t.result()->rake, c.rake);
    EXPECT_EQ(t.result()->paid, (std::vector<int64_t>{2 * c.stack - c.rake, 0}));
  }
}

TEST(Holdem, RunsOutWhenOnlyOneSeatCanStillAct) {
  Rng rng(1);
  Holdem t(config(2), {200, 40, 100});
  ASSERT_TRUE(t.start_hand(rng));
  play(t, {{1, PokerAction::call, 0}, {2, PokerAction::call, 0}, {0, PokerAction::check, 0}});
  ASSERT_EQ(t.street(), Street::flop);
  ASSERT_EQ(t.to_act(), 2);
  // Seat 2 is all in with 98 and seat 1 with its last 38. Seat 0 still has 100 behind but nobody
  // left to bet against, so the turn and river are dealt without asking it.
  play(t, {{2, PokerAction::raise, 98}, {0, PokerAction::call, 0}, {1, PokerAction::call, 0}});
  EXPECT_EQ(t.street(), Street::showdown);
  EXPECT_EQ(t.board().size(), 5u);
  EXPECT_EQ(t.to_act(), -1);
  ASSERT_TRUE(t.result().has_value());
  EXPECT_EQ(sum(t.stacks()), 340);
  // Three seats put in 40 each for the main pot, and two put in 60 more for the side pot: 120 +
  // 120. Seat 0's other 100 never left its stack.
  EXPECT_EQ(sum(t.result()->paid), 40 * 3 + 60 * 2);
}

TEST(Holdem, HandNames) {
  Rng rng(1);
  Holdem t(config(2), {100, 100, 0});
  ASSERT_TRUE(t.start_hand(rng, stacked({"Qh Qd", "As Kd"}, "Ts Js Qs 2c 3d")));
  // Before the flop the name comes from the two hole cards alone.
  EXPECT_EQ(t.hand_name(0), "Pair");
  EXPECT_EQ(t.hand_name(1), "High Card");
  EXPECT_EQ(t.hand_name(2), "");  // not dealt in
  EXPECT_EQ(t.hand_name(7), "");
  play(t, {{0, PokerAction::raise, 100}, {1, PokerAction::call, 0}});
  EXPECT_EQ(t.hand_name(0), "Three of a Kind");
  // Seat 1 holds four spades with the board, but its king is a diamond, so ten to ace is a
  // straight and no flush. The royal table below has the king of spades instead.
  EXPECT_EQ(t.hand_name(1), "Straight");
  Holdem royal(config(2), {100, 100});
  ASSERT_TRUE(royal.start_hand(rng, stacked({"As Ks", "2c 2d"}, "Qs Js Ts 4h 5h")));
  play(royal, {{0, PokerAction::raise, 100}, {1, PokerAction::call, 0}});
  EXPECT_EQ(royal.hand_name(0), "Royal Flush");
}

TEST(Holdem, StartingNeedsTwoSeatsWithChipsAndAFullDeck) {
  Rng rng(1);
  Holdem lonely(config(2), {100, 0, 0});
  EXPECT_FALSE(lonely.start_hand(rng));
  EXPECT_FALSE(lonely.active());
  EXPECT_EQ(lonely.street(), Street::showdown);

  Holdem t(config(2), {100, 100, 100});
  // Three seats need 3 x 2 hole cards and 5 for the board, and the deck must hold them all before
  // the first card is dealt.
  EXPECT_FALSE(t.start_hand(rng, std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));  // 11 needed
  EXPECT_FALSE(t.start_hand(rng, std::vector<int>(20, 60)));                         // no such card
  EXPECT_FALSE(t.active());
  // Exactly 11 valid cards are enough, and the two refusals before it have not spoiled the table.
  EXPECT_TRUE(t.start_hand(rng, std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  // That makes 53 cards, one more than a pack has. With 23 seats it is 46 + 5 = 51, which fits.
  Holdem crowd(config(2), std::vector<int64_t>(24, 100));  // 24 x 2 + 5 cards
  EXPECT_FALSE(crowd.start_hand(rng));
  EXPECT_TRUE(Holdem(config(2), std::vector<int64_t>(23, 100)).start_hand(rng));
}

TEST(Holdem, RebuyTopsUpBrokeBotsBetweenHandsOnly) {
  Rng rng(1);
  Holdem t(config(2), {0, 0, 100, 0});
  t.rebuy_bots(50);
  // Seat 0 stays at 0 because only the other seats are topped up, and seat 2 keeps its 100 because
  // it still has chips.
  EXPECT_EQ(t.stacks(), (std::vector<int64_t>{0, 50, 100, 50}));
  Holdem all_in(config(2), {100, 100, 100, 100});
  ASSERT_TRUE(all_in.start_hand(rng));
  play(all_in, {{0, PokerAction::raise, 100}});
  all_in.rebuy_bots(50);  // seat 0 is all-in with nothing behind, and stays so
  EXPECT_EQ(all_in.stacks()[0], 0);
}

/*
 * Checks how the bot rates a hand, what it decides, how large it raises and how many random draws
 * it uses. The fixed positions come from spot, which rewrites the saved record of a freshly dealt
 * hand and loads it again, so they must pass the same checks as any saved table. Other tests play
 * whole hands or repeat one decision thousands of times to look at the odds. The draw counts
 * matter because extra or missing draws would shift later results from the same generator.
 */
#include "core/cards/poker_bot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "poker_fixtures.h"

using poker_fixtures::cards;

namespace {

// Indexed by the number of board cards; 1 and 2 cards belong to no street, so the callers use
// boards of 0, 3, 4 or 5.
const char* STREETS[] = {"preflop", "", "", "flop", "turn", "river"};

// A heads-up table where seat 1 holds `hole`, the board is `board`, and
// seat 1 is to act with the street bets `bets` (seat 0's, then seat 1's).
Holdem spot(const std::string& hole, const std::string& board, int64_t bet0 = 2, int64_t bet1 = 2,
            int64_t stack = 100) {
  // Dealing a real hand first gives a complete record, so only the fields that matter here have to
  // be replaced. The shuffle has no effect on seat 1's cards or on the board.
  Rng rng(1);
  Holdem t(Record{{"bb", 2}}, {100, 100});
  EXPECT_TRUE(t.start_hand(rng));
  Record r = t.to_dict();
  // One deck: the cards asked for leave it, and seat 0 holds two others.
  std::vector<int> rest = r["deck"].get<std::vector<int>>();
  // No board is out yet, so the deck and the hole cards together are the whole pack.
  for (const Record& h : r["holes"])
    for (const Record& c : h) rest.push_back(c.get<int>());
  std::vector<int> taken = cards(hole);
  for (int c : cards(board)) taken.push_back(c);
  std::erase_if(rest,
                [&](int c) { return std::find(taken.begin(), taken.end(), c) != taken.end(); });
  r["holes"][0] = {rest[0], rest[1]};
  // Starts after the two cards given to seat 0, because the loader refuses a card found in two
  // places.
  r["deck"] = std::vector<int>(rest.begin() + 2, rest.end());
  r["holes"][1] = cards(hole);
  r["board"] = cards(board);
  r["street"] = STREETS[cards(board).size()];
  r["bets"] = {bet0, bet1};
  // The contributions equal the street bets even on later streets, which keeps the pot below equal
  // to their sum, as the loader demands.
  r["contrib"] = {bet0, bet1};
  r["pot"] = bet0 + bet1;
  r["current_bet"] = std::max(bet0, bet1);
  // These are the chips still behind: the bets are not taken off them, so a seat can put in bet1 +
  // stack in all.
  r["stacks"] = {100, stack};
  r["to_act"] = 1;
  // Seat 1 has not acted, so it still has a turn when the bets are level.
  r["acted"] = {true, false};
  auto back = Holdem::from_dict(r);
  EXPECT_TRUE(back.has_value());
  return *back;
}

// How many draws `after` is ahead of `before` (up to 4), or -1.
int draws_between(const Rng& before, const Rng& after) {
  for (int k = 0; k <= 4; ++k) {
    // Works on copies, so the caller's generators do not move. If skipping k values makes the next
    // ones agree, k draws were used.
    Rng a = before, b = after;
    for (int i = 0; i < k; ++i) a.next();
    if (a.next() == b.next()) return k;
  }
  return -1;
}

}  // namespace

TEST(PokerBot, StrengthOfHands) {
  struct Case {
    const char* hole;
    const char* board;
    double want;
  };
  // Before the flop ranks count from 0 for a deuce to 12 for an ace: ace-king is 12 + 11 = 23 out
  // of 24, times 0.7, plus 0.05 for being suited and 0.05 for being neighbours. Pairs run from 0.5
  // up to 1.0. After the flop the kind of hand sets the value, so a pair is worth 0.6, 0.45 or 0.3
  // depending on where it comes from.
  const Case cases[] = {
      {"As Ks", "", 23.0 / 24 * 0.7 + 0.1},
      {"7c 2d", "", 5.0 / 24 * 0.7},
      {"2c 2d", "", 0.5},
      {"Ac Ad", "", 1.0},
      {"Ac 2c", "", 12.0 / 24 * 0.7 + 0.05},  // suited, but not neighbours
      {"Ah 9c", "2d 5s Jc", 0.2 + 12.0 / 60},
      {"Kh 9c", "Kd 5s 2c", 0.6},  // top pair
      {"Qh Qc", "Jd 5s 2c", 0.6},  // a pocket pair above the board
      {"9h 8c", "Kd 9s 2c", 0.45},
      {"4h 4c", "Kd 9s 2c", 0.45},
      {"Ah 8c", "Kd Ks 2c", 0.3},  // the pair lies on the board
      {"Ah Kc", "Ad Ks 2c", 0.65},
      {"7h 7c", "7d Ks 2c 3d", 0.75},
      {"9h Tc", "Jd Qs Kc", 0.85 + 4.0 / 60},
      {"2h 9h", "Jh Qh Kh 3c 4d", 0.85 + 5.0 / 60},
      {"9h Th", "Jh Qh Kh", 0.85 + 8.0 / 60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.hole) + " / " + c.board);
    EXPECT_NEAR(PokerBot::strength(spot(c.hole, c.board), 1), c.want, 1e-9);
  }
  Holdem three(Record{{"bb", 2}}, {100, 100, 0});
  Rng rng(1);
  ASSERT_TRUE(three.start_hand(rng));
  EXPECT_EQ(PokerBot::strength(three, 2), 0.0);  // no hole cards
}

TEST(PokerBot, WeakAndMiddlingHandsFacingABet) {
  struct Case {
    const char* what;
    const char* hole;
    int64_t bet0, bet1;
    PokerAction want;
  };
  // Ten-eight rates (8 + 6) / 24 x 0.7, about 0.41. Calling 10 into 20 needs 10 / 30 = 0.33, so it
  // calls; calling 20 into 20 needs 20 / 40 = 0.5, so it folds. Seven-deuce rates about 0.15 and
  // calls only the small price.
  const Case cases[] = {
      {"weak, a call of one big blind", "7c 2d", 4, 2, PokerAction::call},
      {"weak, a call of two big blinds", "7c 2d", 6, 2, PokerAction::fold},
      {"middling, 10 into 20 (odds 0.33)", "Td 8c", 15, 5, PokerAction::call},
      {"middling, 20 into 20 (odds 0.5)", "Td 8c", 20, 0, PokerAction::fold},
  };
  // A random of 0 rules out wild moves, so each case has one fixed answer.
  const BotProfile calm{0.5, 0.0};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Holdem t = spot(c.hole, "", c.bet0, c.bet1);
    Rng rng(3);
    const auto [name, amount] = PokerBot::decide(t, 1, calm, rng);
    EXPECT_EQ(name, c.want);
    EXPECT_EQ(amount, 0);
  }
}

TEST(PokerBot, SizedRaises) {
  // A pot of 30 on the flop with nothing to call.
  const Holdem t = spot("Ac Kd", "2c 7d 9h", 15, 15);
  ASSERT_EQ(t.pot(), 30);
  Legal open{true, true, 0, 2, 85};
  // The last argument scales the raise from half the pot at 0 to the full pot at 1.
  EXPECT_EQ(PokerBot::sized_raise(t, open, 1.0), 30);
  EXPECT_EQ(PokerBot::sized_raise(t, open, 0.0), 15);
  open.min_raise = 40;
  EXPECT_EQ(PokerBot::sized_raise(t, open, 1.0), 40);  // clamped up to the minimum
  // Facing a bet of 15 into 20: at least twice the bet, at most all-in.
  const Holdem facing = spot("Ac Kd", "2c 7d 9h", 15, 5);
  // Half of the pot of 20 would be 10, so the floor of twice the bet decides: 2 x 15 = 30.
  EXPECT_EQ(PokerBot::sized_raise(facing, facing.legal(1), 0.0), 30);
  const Holdem shallow = spot("Ac Kd", "2c 7d 9h", 15, 5, 12);
  // The same floor of 30 is beyond its reach, so it is cut to 5 already bet plus 12 behind.
  EXPECT_EQ(PokerBot::sized_raise(shallow, shallow.legal(1), 1.0), 17);

  // Aces with the option and a full appetite raise to the sized amount.
  const Holdem option = spot("Ac Ad", "");
  Rng rng(1);
  // The pot, twice the bet and the smallest raise are all 4 here.
  EXPECT_EQ(PokerBot::decide(option, 1, {1.0, 0.0}, rng),
            (std::pair<PokerAction, int64_t>{PokerAction::raise, 4}));
  EXPECT_EQ(PokerBot::decide(option, 1, {0.0, 0.0}, rng),
            (std::pair<PokerAction, int64_t>{PokerAction::check, 0}));
}

TEST(PokerBot, PassiveBotsNeverRaiseAndNeverFoldAFreeCheck) {
  Rng rng(77);
  const BotProfile passive{0.0, 0.0};
  int decisions = 0;
  for (int hand = 0; hand < 400; ++hand) {
    Holdem t(Record{{"bb", 2}}, {200, 200, 200, 200});
    ASSERT_TRUE(t.start_hand(rng));
    while (t.street() != Street::showdown) {
      const int seat = t.to_act();
      const Legal l = t.legal();
      const auto [name, amount] = PokerBot::decide(t, seat, passive, rng);
      ASSERT_NE(name, PokerAction::raise);
      if (l.check) {
        ASSERT_NE(name, PokerAction::fold);
      }
      // The bot's answer is played as it stands, with no fallback, so each decision must also be
      // legal.
      ASSERT_TRUE(t.act(seat, name, amount));
      ++decisions;
    }
  }
  // Guards against the loop passing because hardly any decisions were looked at.
  EXPECT_GT(decisions, 1000);
}

TEST(PokerBot, DrawsOnlyWhereTheRulesSay) {
  struct Case {
    const char* what;
    const char* hole;
    int64_t bet0, bet1;
    BotProfile profile;
    int draws;
    int64_t stack = 100;
  };
  // With random at 0, a draw is used only when a strong hand could raise. In the last case the
  // seat owes 4 and has 3, so no raise is open and no draw is taken.
  const Case cases[] = {
      {"weak, nothing to call", "7c 2d", 2, 2, {0.9, 0.0}, 0},
      {"weak, facing a bet", "7c 2d", 6, 2, {0.9, 0.0}, 0},
      {"strong, facing a bet", "Ac Ad", 6, 2, {0.9, 0.0}, 1},
      {"strong, nothing to call", "Ac Ad", 2, 2, {0.9, 0.0}, 1},
      {"strong, no appetite: the draw is still taken", "Ac Ad", 6, 2, {0.0, 0.0}, 1},
      {"strong, no raise possible", "Ac Ad", 6, 2, {0.9, 0.0}, 0, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Holdem t = spot(c.hole, "", c.bet0, c.bet1, c.stack);
    Rng rng(11);
    const Rng before = rng;
    PokerBot::decide(t, 1, c.profile, rng);
    EXPECT_EQ(draws_between(before, rng), c.draws);
  }
  // A seat that is not to act checks, drawing nothing.
  const Holdem t = spot("Ac Ad", "");
  Rng rng(11);
  const Rng before = rng;
  // Even with random at 1 the turn is checked first, before any draw.
  EXPECT_EQ(PokerBot::decide(t, 0, {1.0, 1.0}, rng).first, PokerAction::check);
  EXPECT_EQ(draws_between(before, rng), 0);
}

TEST(PokerBot, WildMovesFollowTheirOdds) {
  const BotProfile wild{0.5, 1.0};
  const Holdem facing = spot("7c 2d", "", 6, 2);
  const Holdem open = spot("7c 2d", "");
  Rng rng(5);
  std::map<std::string, int> seen;
  const int runs = 4000;
  for (int i = 0; i < runs; ++i) {
    // The table is never changed, so all 4000 runs decide on the same position.
    const auto [name, amount] = PokerBot::decide(facing, 1, wild, rng);
    const Legal l = facing.legal(1);
    if (name == PokerAction::raise) {
      ASSERT_TRUE(amount == l.min_raise || amount == l.max_raise);
      // A raise is counted twice, here by its size and below by its name, so the last check can
      // divide one by the other.
      ++seen[amount == l.max_raise ? "all-in" : "min"];
    }
    ++seen[std::string(action_name(name))];
    Holdem copy = facing;
    ASSERT_TRUE(copy.act(1, name, amount));
    // A wild move may do many things, but it does not fold when nothing is owed.
    EXPECT_NE(PokerBot::decide(open, 1, wild, rng).first, PokerAction::fold);
  }
  auto share = [&](std::string_view key) {
    return static_cast<double>(seen[std::string(key)]) / runs;
  };
  // Over 4000 runs a share near 0.4 has a standard deviation of about 0.008, so 0.04 leaves wide
  // room while still telling 0.4 from 0.3.
  EXPECT_NEAR(share(action_name(PokerAction::raise)), 0.4, 0.04);
  EXPECT_NEAR(share(action_name(PokerAction::call)), 0.4, 0.04);
  EXPECT_NEAR(share(action_name(PokerAction::fold)), 0.2, 0.04);
  // This is the share among raises only: about one raise in ten is all in, the rest are the
  // minimum.
  EXPECT_NEAR(share("all-in") / share(action_name(PokerAction::raise)), 0.1, 0.04);
}

TEST(PokerBot, ProfilesReadFromTheData) {
  const BotProfile full = BotProfile::from_record(Record{{"aggression", 0.8}, {"random", 0.1}});
  EXPECT_DOUBLE_EQ(full.aggression, 0.8);
  EXPECT_DOUBLE_EQ(full.random, 0.1);
  // A missing aggression falls back to 0.5, and a random that is not a number to 0; neither makes
  // the profile fail.
  const BotProfile bare = BotProfile::from_record(Record{{"name", "X"}, {"random", "lots"}});
  EXPECT_DOUBLE_EQ(bare.aggression, 0.5);
  EXPECT_DOUBLE_EQ(bare.random, 0.0);
  // Values above the range are cut to 1, not replaced by the default.
  EXPECT_DOUBLE_EQ(BotProfile::from_record(Record{{"aggression", 7}}).aggression, 1.0);
}

// The glomb held in the open hand: what a blackjack round has staked, the
// chips of a poker sit (its stack and what it has put into a hand still
// being played), a dice pass bet; nothing for what cannot be read.
#include "core/progression/open_hand.h"

#include <gtest/gtest.h>

#include "core/cards/blackjack.h"
#include "core/cards/holdem.h"
#include "core/machines/craps_state.h"
#include "services/rng.h"

namespace {

Record slot(const char* game, Record state) {
  return {{"game", game}, {"state", std::move(state)}};
}

TEST(OpenHand, ABlackjackRoundHoldsEveryStakeOfItsHands) {
  const auto rules = BlackjackRules::load();
  ASSERT_TRUE(rules.ok());
  // A round left open for the player with a pair to split: one stake, then two.
  for (uint64_t seed = 1; seed < 2000; ++seed) {
    Rng rng(seed);
    Blackjack round(*rules.value);
    round.start(40, {}, rng);
    if (round.state() != BlackjackState::player || !round.allows(BlackjackAction::split)) continue;
    EXPECT_EQ(OpenHand::glomb(slot("blackjack", round.to_dict())), 40);
    round.act(BlackjackAction::split);
    ASSERT_EQ(round.state(), BlackjackState::player);
    EXPECT_EQ(OpenHand::glomb(slot("blackjack", round.to_dict())), 80);
    return;
  }
  FAIL() << "no seed dealt a pair to split";
}

TEST(OpenHand, APokerSitHoldsItsStackAndWhatItHasPutIntoTheHandInPlay) {
  Holdem table(Record{{"bb", 10}}, {500, 300, 300, 300});
  EXPECT_EQ(OpenHand::glomb(slot("poker", table.to_dict())), 500) << "between hands";
  Rng rng(3);
  ASSERT_TRUE(table.start_hand(rng));
  // Whatever the blinds took from seat 0 is still the player's until the hand ends.
  EXPECT_EQ(OpenHand::glomb(slot("poker", table.to_dict())), 500);
}

TEST(OpenHand, ADicePassBetHoldsItsStake) {
  CrapsState point;
  point.phase = CrapsPhase::point;
  point.point = 6;
  point.pass = 25;
  EXPECT_EQ(OpenHand::glomb(slot("dice", point.to_dict())), 25);
}

TEST(OpenHand, NothingIsHeldWhereNothingCanBeRead) {
  for (const Record& bad : {Record(), Record{{"game", "dice"}}, slot("dice", {{"pass", "lots"}}),
                            slot("poker", {{"stacks", -4}}), slot("blackjack", {{"junk", 1}}),
                            slot("slots", {{"pass", 10}})}) {
    EXPECT_EQ(OpenHand::glomb(bad), 0) << bad.dump();
  }
}

}  // namespace

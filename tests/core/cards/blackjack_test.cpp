#include "core/cards/blackjack.h"

#include <gtest/gtest.h>

#include <functional>

#include "blackjack_fixture.h"
#include "core/cards/basic_strategy.h"
#include "services/rng.h"

using namespace bj_test;

TEST(BlackjackValue, CountsAcesAsHighAsTheyCanBe) {
  struct Case {
    std::initializer_list<std::string_view> hand;
    int total;
    bool soft;
  };
  const Case cases[] = {
      {{}, 0, false},
      {{"Ac", "Ad"}, 12, true},
      {{"Ac", "6d"}, 17, true},
      {{"Ac", "6d", "Kh"}, 17, false},
      {{"Ac", "Ad", "9h"}, 21, true},
      {{"Kc", "Qd", "5h"}, 25, false},
      {{"Ac", "Ad", "Ah", "As", "Tc", "9d"}, 23, false},
      {{"Jc", "Ad"}, 21, true},
  };
  for (const Case& c : cases) {
    const auto hand = cards(c.hand);
    EXPECT_EQ(Blackjack::value(hand), (HandTotal{c.total, c.soft}))
        << ::testing::PrintToString(hand);
  }
  EXPECT_TRUE(Blackjack::is_natural(cards({"Qh", "As"})));
  EXPECT_FALSE(Blackjack::is_natural(cards({"5h", "As", "5d"})));
}

TEST(Blackjack, DealsPlayerDealerPlayerDealerFromTheTop) {
  Blackjack round = deal(10, {"2c", "3d", "4h", "5s"});
  EXPECT_EQ(round.hands()[0].cards, cards({"2c", "4h"}));
  EXPECT_EQ(round.dealer(), cards({"3d", "5s"}));
  EXPECT_EQ(round.shoe().size(), 100u);
  EXPECT_EQ(round.state(), BlackjackState::player);
  EXPECT_EQ(round.actions(), names({"hit", "stand", "double"}));
  EXPECT_EQ(round.cost("double"), 10);
  EXPECT_EQ(round.cost("hit"), 0);
  EXPECT_EQ(round.cost("no such action"), 0);
}

TEST(Blackjack, ShoeIsReplacedOnlyWhenBelowTheCut) {
  Rng rng(3);
  Blackjack short_shoe(rules());
  short_shoe.start(10, std::vector<int>(77, card("7c")), rng);
  EXPECT_EQ(short_shoe.shoe().size(), 6u * 52 - 4);
  Blackjack at_cut(rules());
  at_cut.start(10, std::vector<int>(78, card("7c")), rng);
  EXPECT_EQ(at_cut.shoe().size(), 74u);
  EXPECT_EQ(at_cut.dealer(), cards({"7c", "7c"}));
}

// A simulator deals round after round on one object, to allocate nothing:
// every round must come out as a fresh round dealt from the same shoe would,
// splits and all, whatever the round before left behind.
TEST(Blackjack, ARoundDealtOnTheLastOnesObjectPlaysAsAFreshOne) {
  const BasicStrategy strategy(*rules());
  Rng reused_rng(11), fresh_rng(11);
  Blackjack reused(rules());
  std::vector<int> shoe;
  int splits = 0;
  for (int i = 0; i < 3000; ++i) {
    reused.start(10, reused.take_shoe(), reused_rng);
    Blackjack fresh(rules());
    fresh.start(10, std::move(shoe), fresh_rng);
    while (fresh.state() == BlackjackState::insurance || fresh.state() == BlackjackState::player) {
      const BlackjackAction a = strategy.choose(fresh);
      splits += a == BlackjackAction::split ? 1 : 0;
      ASSERT_TRUE(fresh.act(a));
      ASSERT_TRUE(reused.act(strategy.choose(reused)));
    }
    ASSERT_EQ(reused.state(), fresh.state()) << i;
    ASSERT_EQ(reused.hands(), fresh.hands()) << i;
    ASSERT_EQ(reused.dealer(), fresh.dealer()) << i;
    ASSERT_EQ(reused.payout(), fresh.payout()) << i;
    ASSERT_EQ(reused.to_dict(), fresh.to_dict()) << i;
    shoe = fresh.take_shoe();
  }
  EXPECT_GT(splits, 20) << "the rounds went through splits";
}

TEST(Blackjack, NaturalsAreSettledOnTheDeal) {
  struct Case {
    const char* what;
    int64_t bet;
    std::initializer_list<std::string_view> top;
    Record changes;
    HandResult result;
    int64_t payout;
  };
  const Case cases[] = {
      {"player natural", 5, {"Ah", "Tc", "Kd", "9s"}, {}, HandResult::blackjack, 12},
      {"odd bet loses the half", 11, {"Ah", "Tc", "Kd", "9s"}, {}, HandResult::blackjack, 27},
      {"six to five",
       10,
       {"Ah", "Tc", "Kd", "9s"},
       {{"blackjack_pays", 1.2}},
       HandResult::blackjack,
       22},
      {"both natural", 5, {"Ah", "Tc", "Kd", "As"}, {}, HandResult::push, 5},
      {"dealer natural under a ten", 10, {"Tc", "Kd", "9h", "As"}, {}, HandResult::lose, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Blackjack round = deal(c.bet, c.top, c.changes);
    EXPECT_EQ(round.state(), BlackjackState::settled);
    EXPECT_TRUE(round.actions().empty());
    EXPECT_EQ(round.hands()[0].result, c.result);
    EXPECT_TRUE(round.hands()[0].done);
    EXPECT_EQ(round.payout(), c.payout);
    EXPECT_EQ(round.dealer().size(), 2u);
  }
}

TEST(Blackjack, InsuranceIsAskedUnderAnAceBeforeThePeek) {
  struct Case {
    const char* what;
    int64_t bet;
    std::initializer_list<std::string_view> top;
    const char* answer;
    BlackjackState after;
    HandResult result;
    int64_t insurance_paid;
    int64_t staked;
    int64_t payout;  // for a round still open: after standing
  };
  const Case cases[] = {
      {"natural, dealer none",
       5,
       {"Ah", "As", "Kd", "9s"},
       "no_insurance",
       BlackjackState::settled,
       HandResult::blackjack,
       0,
       5,
       12},
      {"natural, dealer natural",
       5,
       {"Ah", "As", "Kd", "Kc"},
       "no_insurance",
       BlackjackState::settled,
       HandResult::push,
       0,
       5,
       5},
      {"insured against a natural",
       10,
       {"9h", "As", "9d", "Kc"},
       "insurance",
       BlackjackState::settled,
       HandResult::lose,
       15,
       15,
       15},
      {"uninsured against a natural",
       10,
       {"9h", "As", "9d", "Kc"},
       "no_insurance",
       BlackjackState::settled,
       HandResult::lose,
       0,
       10,
       0},
      // Insurance lost, then 19 beats the dealer's soft 18: stakes 15, back 20.
      {"insured, no natural",
       10,
       {"Th", "As", "9d", "7c"},
       "insurance",
       BlackjackState::player,
       HandResult::win,
       0,
       15,
       20},
      {"bet of one insures nothing",
       1,
       {"9h", "As", "9d", "Kc"},
       "insurance",
       BlackjackState::settled,
       HandResult::lose,
       0,
       1,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Blackjack round = deal(c.bet, c.top);
    ASSERT_EQ(round.state(), BlackjackState::insurance);
    EXPECT_EQ(round.actions(), names({"insurance", "no_insurance"}));
    EXPECT_EQ(round.cost("insurance"), c.bet / 2);
    EXPECT_EQ(round.payout(), 0);
    ASSERT_TRUE(round.act(c.answer));
    EXPECT_EQ(round.state(), c.after);
    if (round.state() == BlackjackState::player) {
      ASSERT_TRUE(round.act("stand"));
    }
    EXPECT_EQ(round.hands()[0].result, c.result);
    EXPECT_EQ(round.insurance_paid(), c.insurance_paid);
    EXPECT_EQ(round.staked(), c.staked);
    EXPECT_EQ(round.payout(), c.payout);
  }
}

TEST(Blackjack, WithoutInsuranceAnAcePeeksAtOnce) {
  Blackjack round = deal(10, {"9h", "As", "9d", "Kc"}, {{"insurance", false}});
  EXPECT_EQ(round.state(), BlackjackState::settled);
  EXPECT_EQ(round.hands()[0].result, HandResult::lose);
  Blackjack open = deal(10, {"9h", "As", "9d", "6c"}, {{"insurance", false}});
  EXPECT_EQ(open.state(), BlackjackState::player);
}

TEST(Blackjack, DealerDrawsToSeventeenAndSoft17FollowsTheRule) {
  struct Case {
    std::initializer_list<std::string_view> top;  // player 18 stands
    bool stands_soft17;
    size_t dealer_cards;
    HandResult result;
  };
  const Case cases[] = {
      {{"Tc", "Ah", "8d", "6s", "4c"}, true, 2, HandResult::win},    // soft 17 stands
      {{"Tc", "Ah", "8d", "6s", "4c"}, false, 3, HandResult::lose},  // draws to soft 21
      {{"Tc", "6h", "8d", "Ts", "5c"}, true, 3, HandResult::lose},   // 16 draws
      {{"Tc", "7h", "8d", "Ts", "5c"}, false, 2, HandResult::win},   // hard 17 stands
      {{"Tc", "6h", "8d", "Ts", "6c"}, true, 3, HandResult::win},    // dealer busts
      {{"Tc", "8h", "8d", "Ts", "6c"}, true, 2, HandResult::push},
  };
  for (const Case& c : cases) {
    Blackjack round =
        deal(10, c.top, {{"insurance", false}, {"dealer_stands_soft17", c.stands_soft17}});
    ASSERT_TRUE(round.act("stand"));
    EXPECT_EQ(round.state(), BlackjackState::settled);
    EXPECT_EQ(round.dealer().size(), c.dealer_cards) << ::testing::PrintToString(round.dealer());
    EXPECT_EQ(round.hands()[0].result, c.result);
  }
}

TEST(Blackjack, HitEndsTheHandAtTwentyOneOrMore) {
  Blackjack round = deal(10, {"5c", "9d", "6h", "7s", "Tc"});
  ASSERT_TRUE(round.act("hit"));
  EXPECT_TRUE(round.hands()[0].done);
  // The dealer's 16 drew a seven from the bottom and went over.
  EXPECT_EQ(round.state(), BlackjackState::settled);
  EXPECT_EQ(round.hands()[0].result, HandResult::win);
  EXPECT_EQ(round.payout(), 20);

  Blackjack low = deal(10, {"2c", "9d", "3h", "7s", "4c"});
  ASSERT_TRUE(low.act("hit"));
  EXPECT_EQ(low.state(), BlackjackState::player);
  EXPECT_EQ(low.actions(), names({"hit", "stand"}));  // no double on three cards
}

TEST(Blackjack, DoubleTakesExactlyOneCardWhateverTheTotal) {
  Blackjack round = deal(10, {"6c", "9d", "5h", "7s", "2c", "Kc"});
  ASSERT_TRUE(round.act("double"));
  const BlackjackHand& hand = round.hands()[0];
  EXPECT_EQ(hand.cards.size(), 3u);
  EXPECT_EQ(Blackjack::value(hand.cards).total, 13);
  EXPECT_EQ(hand.bet, 20);
  EXPECT_EQ(round.extra_bet(), 10);
  EXPECT_EQ(round.state(), BlackjackState::settled);
  EXPECT_EQ(hand.result, HandResult::win);  // the dealer's 16 drew a king
  EXPECT_EQ(round.payout(), 40);
}

TEST(Blackjack, SplitPlaysEachHandInTurn) {
  // 8,8 against 5,6: split, the first hand (8,3) doubles onto 21, the second
  // (8,K) stands, the dealer draws to 18.
  Blackjack round = deal(10, {"8c", "5d", "8h", "6s", "3c", "Kd", "Tc", "7d"});
  EXPECT_EQ(round.actions(), names({"hit", "stand", "double", "split"}));
  EXPECT_EQ(round.cost("split"), 10);
  ASSERT_TRUE(round.act("split"));
  ASSERT_EQ(round.hands().size(), 2u);
  EXPECT_EQ(round.hands()[0].cards, cards({"8c", "3c"}));
  EXPECT_EQ(round.hands()[1].cards, cards({"8h", "Kd"}));
  EXPECT_EQ(round.hands()[1].bet, 10);
  EXPECT_EQ(round.extra_bet(), 10);
  EXPECT_EQ(round.split_count(), 1);
  EXPECT_EQ(round.cur(), 0u);
  EXPECT_EQ(round.actions(), names({"hit", "stand", "double"}));
  ASSERT_TRUE(round.act("double"));
  EXPECT_EQ(round.cur(), 1u);
  EXPECT_EQ(round.state(), BlackjackState::player);
  ASSERT_TRUE(round.act("stand"));
  EXPECT_EQ(round.state(), BlackjackState::settled);
  EXPECT_EQ(round.dealer(), cards({"5d", "6s", "7d"}));
  EXPECT_EQ(round.hands()[0].result, HandResult::win);
  EXPECT_EQ(round.hands()[1].result, HandResult::push);
  EXPECT_EQ(round.staked(), 30);
  EXPECT_EQ(round.payout(), 50);
}

TEST(Blackjack, SplitNeedsTheSameRankAndRoomUnderTheLimit) {
  EXPECT_EQ(deal(10, {"Tc", "5d", "Jh", "6s"}).actions(), names({"hit", "stand", "double"}));
  EXPECT_EQ(deal(10, {"Kc", "5d", "Kh", "6s"}).actions(),
            names({"hit", "stand", "double", "split"}));

  // One split allowed: the eights that arrive after it cannot split again.
  Blackjack round = deal(10, {"8c", "5d", "8h", "6s", "8d", "8s"}, {{"max_splits", 1}});
  ASSERT_TRUE(round.act("split"));
  EXPECT_EQ(round.hands()[0].cards, cards({"8c", "8d"}));
  EXPECT_EQ(round.actions(), names({"hit", "stand", "double"}));
  EXPECT_FALSE(round.act("split"));
  ASSERT_TRUE(round.act("stand"));
  EXPECT_EQ(round.hands()[1].cards, cards({"8h", "8s"}));
  EXPECT_EQ(round.actions(), names({"hit", "stand", "double"}));

  // Up to the limit of three splits: four hands, then none.
  Blackjack many = deal(10, {"8c", "5d", "8h", "6s", "8d", "2c", "8s", "2d", "8c", "2h"});
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(many.act("split")) << i;
  EXPECT_EQ(many.hands().size(), 4u);
  EXPECT_EQ(many.extra_bet(), 30);
  for (size_t h = 0; h < 4; ++h) {
    EXPECT_EQ(many.cur(), h);
    EXPECT_FALSE(many.allows(BlackjackAction::split));
    ASSERT_TRUE(many.act("stand"));
  }
  EXPECT_EQ(many.state(), BlackjackState::settled);
}

TEST(Blackjack, DoubleAfterSplitFollowsTheRule) {
  Blackjack round = deal(10, {"8c", "5d", "8h", "6s", "3c", "Kd"}, {{"double_after_split", false}});
  ASSERT_TRUE(round.act("split"));
  EXPECT_EQ(round.actions(), names({"hit", "stand"}));
  EXPECT_FALSE(round.act("double"));
}

TEST(Blackjack, SplitAcesArePlayedOnAndTheir21IsNoNatural) {
  Blackjack round = deal(10, {"Ac", "6d", "Ah", "5s", "Kc", "2d", "9h", "8c"});
  ASSERT_TRUE(round.act("split"));
  EXPECT_EQ(round.hands()[0].cards, cards({"Ac", "Kc"}));
  EXPECT_FALSE(round.hands()[0].done);  // a split 21 is played on
  EXPECT_EQ(round.actions(), names({"hit", "stand", "double"}));
  ASSERT_TRUE(round.act("stand"));
  ASSERT_TRUE(round.act("hit"));  // A,2 takes the nine: hard 12
  EXPECT_EQ(Blackjack::value(round.hands()[1].cards), (HandTotal{12, false}));
  ASSERT_TRUE(round.act("stand"));
  EXPECT_EQ(round.dealer(), cards({"6d", "5s", "8c"}));
  EXPECT_EQ(round.hands()[0].result, HandResult::win);
  EXPECT_EQ(round.hands()[1].result, HandResult::lose);
  EXPECT_EQ(round.payout(), 20);
}

TEST(Blackjack, DealerDrawsNothingWhenEveryHandIsOver21) {
  Blackjack round = deal(10, {"8c", "5d", "8h", "6s", "Kc", "9d", "Qh", "Td"});
  ASSERT_TRUE(round.act("split"));
  ASSERT_TRUE(round.act("hit"));
  EXPECT_EQ(round.cur(), 1u);
  ASSERT_TRUE(round.act("hit"));
  EXPECT_EQ(round.state(), BlackjackState::settled);
  EXPECT_EQ(round.dealer().size(), 2u);
  for (const BlackjackHand& hand : round.hands()) EXPECT_EQ(hand.result, HandResult::lose);
  EXPECT_EQ(round.payout(), 0);
}

TEST(Blackjack, ActionsThatAreNotAllowedChangeNothing) {
  struct Case {
    const char* what;
    std::function<Blackjack()> make;
    const char* action;
  };
  const Case cases[] = {
      {"split without a pair",
       [] {
         return deal(10, {"Tc", "5d", "Jh", "6s"});
       },
       "split"},
      {"insurance while playing",
       [] {
         return deal(10, {"Tc", "5d", "Jh", "6s"});
       },
       "insurance"},
      {"unknown action",
       [] {
         return deal(10, {"Tc", "5d", "Jh", "6s"});
       },
       "surrender"},
      {"hit while insurance is asked",
       [] {
         return deal(10, {"Tc", "Ad", "Jh", "6s"});
       },
       "hit"},
      {"double on three cards",
       [] {
         Blackjack r = deal(10, {"2c", "5d", "3h", "6s", "4c"});
         r.act("hit");
         return r;
       },
       "double"},
      {"hit once settled",
       [] {
         return deal(10, {"Ac", "5d", "Kh", "6s"});
       },
       "hit"},
      {"hit before the deal", [] { return Blackjack(rules()); }, "hit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Blackjack round = c.make();
    const Record before = round.to_dict();
    EXPECT_FALSE(round.act(c.action));
    EXPECT_EQ(round.to_dict(), before);
  }
  EXPECT_TRUE(Blackjack(rules()).actions().empty());
}

TEST(Blackjack, RedealReplacesAnUntouchedHand) {
  Blackjack round = deal(10, {"Tc", "9d", "6h", "7s", "Ks", "Qd"});
  ASSERT_TRUE(round.can_redeal());
  const size_t shoe = round.shoe().size();
  ASSERT_TRUE(round.redeal());
  EXPECT_EQ(round.hands()[0].cards, cards({"Ks", "Qd"}));
  EXPECT_EQ(round.shoe().size(), shoe - 2);  // the old cards are gone
  EXPECT_EQ(round.state(), BlackjackState::player);

  // A re-dealt 21 ends the hand at once and is paid as a plain win.
  Blackjack to21 = deal(10, {"Tc", "9d", "6h", "7s", "As", "Kd"});
  ASSERT_TRUE(to21.redeal());
  EXPECT_EQ(to21.state(), BlackjackState::settled);
  EXPECT_EQ(to21.hands()[0].result, HandResult::win);
  EXPECT_EQ(to21.payout(), 20);
}

TEST(Blackjack, RedealIsRefusedOnceTheHandHasMoved) {
  struct Case {
    const char* what;
    std::function<Blackjack()> make;
  };
  const Case cases[] = {
      {"after insurance",
       [] {
         Blackjack r = deal(10, {"Tc", "Ad", "6h", "7s"});
         r.act("insurance");
         return r;
       }},
      {"after a split",
       [] {
         Blackjack r = deal(10, {"8c", "9d", "8h", "7s", "2c", "3d"});
         r.act("split");
         return r;
       }},
      {"with three cards",
       [] {
         Blackjack r = deal(10, {"2c", "9d", "3h", "7s", "4c"});
         r.act("hit");
         return r;
       }},
      {"while insurance is asked",
       [] {
         return deal(10, {"Tc", "Ad", "6h", "7s"});
       }},
      {"once settled",
       [] {
         return deal(10, {"Ac", "9d", "Kh", "7s"});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Blackjack round = c.make();
    const Record before = round.to_dict();
    EXPECT_FALSE(round.can_redeal());
    EXPECT_FALSE(round.redeal());
    EXPECT_EQ(round.to_dict(), before);
  }
}

#include "core/cards/basic_strategy.h"

#include <gtest/gtest.h>

#include "blackjack_fixture.h"

using namespace bj_test;

namespace {

constexpr ActionSet HIT_STAND =
    action_bit(BlackjackAction::hit) | action_bit(BlackjackAction::stand);
constexpr ActionSet TWO_CARDS = HIT_STAND | action_bit(BlackjackAction::double_down);
constexpr ActionSet PAIR = TWO_CARDS | action_bit(BlackjackAction::split);

}  // namespace

TEST(BasicStrategy, PlaysTheTableForEachRuleSet) {
  using A = BlackjackAction;
  struct Case {
    std::initializer_list<std::string_view> hand;
    const char* up;
    ActionSet allowed;
    bool stands_soft17;
    bool das;
    A expected;
  };
  const Case cases[] = {
      {{"6c", "5d"}, "Ah", TWO_CARDS, true, true, A::hit},           // 11 v A
      {{"6c", "5d"}, "Ah", TWO_CARDS, false, true, A::double_down},  // ... when the dealer hits 17s
      {{"6c", "5d"}, "Th", TWO_CARDS, true, true, A::double_down},
      {{"6c", "3d", "2h"}, "Th", HIT_STAND, true, true, A::hit},  // no double on three cards
      {{"5c", "4d"}, "2h", TWO_CARDS, true, true, A::hit},
      {{"5c", "4d"}, "3h", TWO_CARDS, true, true, A::double_down},
      {{"Tc", "2d"}, "3h", TWO_CARDS, true, true, A::hit},
      {{"Tc", "2d"}, "4h", TWO_CARDS, true, true, A::stand},
      {{"Tc", "6d"}, "Th", TWO_CARDS, true, true, A::hit},
      {{"Tc", "6d"}, "6h", TWO_CARDS, true, true, A::stand},
      {{"Tc", "7d"}, "Ah", TWO_CARDS, true, true, A::stand},
      {{"Ac", "7d"}, "3h", TWO_CARDS, true, true, A::double_down},  // soft 18
      {{"Ac", "4d", "3h"}, "3h", HIT_STAND, true, true, A::stand},  // ... stands on 3 cards
      {{"Ac", "7d"}, "2h", TWO_CARDS, true, true, A::stand},
      {{"Ac", "7d"}, "2h", TWO_CARDS, false, true, A::double_down},
      {{"Ac", "7d"}, "9h", TWO_CARDS, true, true, A::hit},
      {{"Ac", "8d"}, "6h", TWO_CARDS, true, true, A::stand},
      {{"Ac", "8d"}, "6h", TWO_CARDS, false, true, A::double_down},
      {{"Ac", "2d"}, "5h", TWO_CARDS, true, true, A::double_down},
      {{"Ac", "2d"}, "4h", TWO_CARDS, true, true, A::hit},
      {{"Ac", "Kd"}, "6h", TWO_CARDS, true, true, A::stand},  // a split 21
      {{"Ac", "Ad"}, "Th", PAIR, true, true, A::split},
      {{"Ac", "Ad"}, "Th", TWO_CARDS, true, true, A::hit},  // no splits left: soft 12
      {{"8c", "8d"}, "Ah", PAIR, true, true, A::split},
      {{"9c", "9d"}, "7h", PAIR, true, true, A::stand},
      {{"9c", "9d"}, "8h", PAIR, true, true, A::split},
      {{"5c", "5d"}, "6h", PAIR, true, true, A::double_down},  // fives are a ten
      {{"Tc", "Td"}, "6h", PAIR, true, true, A::stand},
      {{"4c", "4d"}, "5h", PAIR, true, true, A::split},
      {{"4c", "4d"}, "5h", PAIR, true, false, A::hit},
      {{"2c", "2d"}, "2h", PAIR, true, true, A::split},
      {{"2c", "2d"}, "2h", PAIR, true, false, A::hit},
      {{"6c", "6d"}, "2h", PAIR, true, false, A::hit},
      {{"6c", "6d"}, "3h", PAIR, true, false, A::split},
  };
  for (const Case& c : cases) {
    const BlackjackRulesPtr r =
        rules({{"dealer_stands_soft17", c.stands_soft17}, {"double_after_split", c.das}});
    const BasicStrategy strategy(*r);
    const auto hand = cards(c.hand);
    EXPECT_EQ(action_name(strategy.choose(hand, card(c.up), c.allowed)), action_name(c.expected))
        << ::testing::PrintToString(hand) << " v " << c.up << " s17=" << c.stands_soft17
        << " das=" << c.das;
  }
}

TEST(BasicStrategy, NeverInsuresAndAlwaysPicksAnAllowedAction) {
  for (bool s17 : {true, false}) {
    const BlackjackRulesPtr r = rules({{"dealer_stands_soft17", s17}});
    const BasicStrategy strategy(*r);
    Rng rng(99);
    std::vector<int> shoe;
    for (int i = 0; i < 3000; ++i) {
      Blackjack round(r);
      round.start(10, std::move(shoe), rng);
      while (round.state() == BlackjackState::insurance ||
             round.state() == BlackjackState::player) {
        const BlackjackAction a = strategy.choose(round);
        if (round.state() == BlackjackState::insurance) {
          ASSERT_EQ(a, BlackjackAction::no_insurance);
        }
        ASSERT_TRUE(round.act(a)) << action_name(a);
      }
      EXPECT_EQ(round.insurance_bet(), 0);
      shoe = round.take_shoe();
    }
  }
}

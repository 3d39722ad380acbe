// A tap stakes only what the player meant: a quick double tap on DEAL never
// doubles the bet, and the buttons of a hand keep their places while it is
// played, so a second tap lands on the button the finger aimed at.
#include <gtest/gtest.h>

#include "blackjack_table.h"

namespace {

using bjtest::Table;

// Taps `prefix` at once, without waiting for the table to take taps.
bool quick_tap(Table& t, std::string_view prefix) {
  return t.GameTable::tap(prefix);
}

bool player_to_act(const Blackjack& bj) {
  return bj.state() == BlackjackState::player && bj.allows(BlackjackAction::double_down);
}

TEST(BlackjackTaps, AQuickDoubleTapOnDealStakesTheBetOnce) {
  for (const bool fx : {true, false}) {
    SCOPED_TRACE(fx ? "effects on" : "effects off");
    Table t;
    t.effects(fx);
    t.open();
    t.s().rng.seed(bjtest::seed_where(5, player_to_act));
    const Button* deal = t.button("DEAL  5");
    ASSERT_NE(deal, nullptr);
    const Rect where = deal->global_rect();
    ASSERT_TRUE(quick_tap(t, "DEAL  5"));
    t.h->advance(0.25);
    // What stands where DEAL stood now (DOUBLE, on this table) takes no tap.
    for (const char* action : {"DOUBLE", "HIT", "STAND"}) {
      Button* b = t.button(action);
      if (b && b->global_rect().contains(where.center())) quick_tap(t, action);
    }
    EXPECT_EQ(t.s().bank.glomb(), 995);
    EXPECT_EQ(t.disk()["in_play"]["state"]["hands"][0]["bet"], 5);
    // Once the cards are down, the same tap is the player's.
    ASSERT_TRUE(t.tap("DOUBLE"));
    EXPECT_EQ(t.disk()["ledger"]["blackjack"]["in"], 10);
  }
}

TEST(BlackjackTaps, TheActionsKeepTheirPlacesWhileAHandIsPlayed) {
  Table t;
  t.effects(false);
  t.open();
  t.deal(bjtest::seed_where(5,
                            [](const Blackjack& bj) {
                              if (!player_to_act(bj)) return false;
                              Blackjack next = bj;
                              next.act(BlackjackAction::hit);
                              return next.state() == BlackjackState::player;
                            }),
         5);
  const Rect hit = t.button("HIT")->global_rect();
  const Rect stand = t.button("STAND")->global_rect();
  EXPECT_EQ(hit.w, stand.w) << "two columns of equal cells";
  ASSERT_TRUE(t.tap("HIT"));
  EXPECT_EQ(t.button("HIT")->global_rect(), hit);
  EXPECT_EQ(t.button("STAND")->global_rect(), stand);
  ASSERT_NE(t.button("DOUBLE"), nullptr);
  EXPECT_TRUE(t.button("DOUBLE")->disabled) << "a double after a hit is greyed, not removed";
}

TEST(BlackjackTaps, TheInsuranceStakeAndItsResultShowBesideTheHand) {
  Table t;
  t.effects(false);
  t.open();
  t.deal(bjtest::seed_where(10, bjtest::ace_up), 10);
  ASSERT_TRUE(t.tap("INSURANCE  5"));
  EXPECT_EQ(t.text("InsuranceLine"), "INSURANCE 5");
  while (t.button("STAND") && !t.button("NEXT HAND")) ASSERT_TRUE(t.tap("STAND"));
  const Record ledger = t.disk()["ledger"]["blackjack"];
  const int64_t paid = ledger["out"].get<int64_t>();
  const std::string line = t.text("InsuranceLine");
  EXPECT_TRUE(line == "INSURANCE 5   LOST" || line.starts_with("INSURANCE 5   PAID +")) << line;
  if (line.starts_with("INSURANCE 5   PAID +")) {
    EXPECT_GE(paid, 15);
  }
}

}  // namespace

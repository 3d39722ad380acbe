// The table under its pause menu: whatever is moving when the game pauses
// stops beneath the panel, and goes on where it stopped once the panel closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "blackjack_table.h"
#include "games/cards/card.h"
#include "games/cards/card_flight.h"

using bjtest::Table;

namespace {

// Every node of the tree below `n`, in the order they are drawn.
void drawn(Node& n, std::vector<Node*>& out) {
  for (Node* c : n.draw_order()) {
    out.push_back(c);
    drawn(*c, out);
  }
}

bool natural_win(const Blackjack& bj) {
  return bj.state() == BlackjackState::settled && bj.hands()[0].result == HandResult::blackjack &&
         Blackjack::value(bj.dealer()).total < 21;
}

}  // namespace

TEST(BlackjackPause, CardsInTheAirStopUnderThePanelAndLandAfterResume) {
  Table t;
  t.open();  // effects on
  t.deal(bjtest::seed_where(
             5, [](const Blackjack& bj) { return bj.state() == BlackjackState::player; }),
         5);
  t.h->advance(0.05);  // the first card is on its way
  t.h->app_paused();
  t.h->advance(0.5);

  std::vector<Node*> order;
  drawn(t.h->tree().root(), order);
  const auto panel = std::find(order.begin(), order.end(), t.h->find("PausePanel"));
  ASSERT_NE(panel, order.end());
  int flying = 0;
  for (auto it = order.begin(); it != order.end(); ++it) {
    if (!dynamic_cast<CardFlight*>(*it)) continue;
    ++flying;
    EXPECT_LT(it, panel) << "a card in the air is drawn over the pause panel";
  }
  EXPECT_GT(flying, 0) << "the deal stops while the game is paused";

  t.h->back();  // resume
  t.h->advance(1);
  for (const char* key : {"h0_0", "d0", "h0_1", "d1"}) {
    SCOPED_TRACE(key);
    Node* card = t.h->find(key);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->visible);
  }
  EXPECT_EQ(t.h->find("CardFlight"), nullptr);
}

TEST(BlackjackPause, ARevealPausedHalfwayHoldsTheReadoutUntilItHasShownTheResult) {
  Table t;
  t.open();  // effects on
  t.deal(bjtest::seed_where(10, natural_win), 10);
  t.h->advance(0.3);
  t.h->app_paused();
  t.h->advance(3);
  // Paid and saved, still hidden: the reveal waits with the game.
  EXPECT_EQ(t.disk()["glomb"], 1015);
  EXPECT_EQ(t.text("Balance"), "GLOMB 990");
  EXPECT_EQ(t.button("NEXT HAND"), nullptr);

  t.h->back();
  t.h->advance(1);
  auto* hole = dynamic_cast<Card*>(t.h->find("d1"));
  ASSERT_NE(hole, nullptr);
  EXPECT_TRUE(hole->face_up());
  EXPECT_EQ(t.text("Balance"), "GLOMB 1,015");
  EXPECT_EQ(t.text("Message"), "WON +15");
  EXPECT_NE(t.button("NEXT HAND"), nullptr);
}

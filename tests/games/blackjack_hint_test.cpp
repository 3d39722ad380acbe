// The hint on the blackjack table: the value of every choice on its button,
// the best one marked, off until the player turns it on and remembered; and
// the play cost, what choices below the best gave up, on the sit line and in
// the ledger.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "blackjack_table.h"
#include "core/cards/blackjack_odds.h"

using bjtest::Table;

namespace {

/// The value of `a` as its button shows it: a sign and one decimal.
std::string shown(double glomb) {
  char buf[32];
  double v = std::round(glomb * 10) / 10;
  if (v == 0) v = 0;
  std::snprintf(buf, sizeof buf, "%+.1f", v);
  return v == 0 ? buf + 1 : buf;
}

std::string button_named(Table& t, const std::string& name) {
  auto* b = dynamic_cast<Button*>(t.h->find(name));
  return b ? b->text : "(no button)";
}

std::string button_text(Table& t, BlackjackAction a) {
  return button_named(t, "Action_" + std::string(action_name(a)));
}

/// A seed whose round waits for a decision in which standing is not the best
/// and gives up at least half a glomb at a bet of 10.
uint64_t seed_where_standing_costs() {
  return bjtest::seed_where(10, [](const Blackjack& bj) {
    const auto d = BlackjackOdds::decision(bj);
    return bj.state() == BlackjackState::player && d && d->shortfall(BlackjackAction::stand) > 0.5;
  });
}

}  // namespace

TEST(BlackjackHint, OffUntilTurnedOnThenEveryButtonShowsItsValueAndTheBestIsMarked) {
  Table t;
  t.effects(false);
  t.open();
  const uint64_t seed = seed_where_standing_costs();
  const Blackjack expected = bjtest::round_for(seed, 10);
  const Decision d = *BlackjackOdds::decision(expected);
  t.deal(seed, 10);
  EXPECT_EQ(button_named(t, "Hint"), "HINT OFF");
  EXPECT_EQ(button_text(t, BlackjackAction::stand), "STAND");
  EXPECT_EQ(button_text(t, BlackjackAction::hit), "HIT");

  ASSERT_TRUE(t.h->tap(t.h->find("Hint")));
  EXPECT_EQ(button_named(t, "Hint"), "HINT ON");
  EXPECT_TRUE(t.s().settings.flag("hint"));
  EXPECT_EQ(button_text(t, BlackjackAction::stand),
            "STAND  " + shown(*d.of(BlackjackAction::stand)));
  const BlackjackAction best = *d.best();
  EXPECT_NE(best, BlackjackAction::stand);
  EXPECT_EQ(button_text(t, best).rfind("\u00bb ", 0), 0u) << button_text(t, best);
  if (d.of(BlackjackAction::double_down)) {
    EXPECT_NE(button_text(t, BlackjackAction::double_down).find("DOUBLE  10  "), std::string::npos);
  }

  // Another visit to the table (the round is saved) keeps the hint on.
  t.open();
  EXPECT_EQ(button_named(t, "Hint"), "HINT ON");
  EXPECT_EQ(button_text(t, BlackjackAction::stand),
            "STAND  " + shown(*d.of(BlackjackAction::stand)));
}

TEST(BlackjackHint, AChoiceBelowTheBestAddsWhatItGaveUpToThePlayCost) {
  Table t;
  t.effects(false);
  t.open();
  const uint64_t seed = seed_where_standing_costs();
  const Decision d = *BlackjackOdds::decision(bjtest::round_for(seed, 10));
  const double lost = d.shortfall(BlackjackAction::stand);
  t.deal(seed, 10);  // the hint is off: the cost counts all the same
  t.h->advance(GameScreen::TAP_GUARD + Harness::FRAME_SECS);
  ASSERT_TRUE(t.h->tap(t.h->find("Action_stand")));
  char cost[32];
  std::snprintf(cost, sizeof cost, "%.1f", std::round(lost * 100) / 100);
  EXPECT_NE(t.text("SitLabel").find(std::string("PLAY COST ") + cost), std::string::npos)
      << t.text("SitLabel");
  const Record disk = t.disk();
  EXPECT_NEAR(disk["ledger"]["blackjack"]["play_cost"].get<double>(), lost, 0.006);
}

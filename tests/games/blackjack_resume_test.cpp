// A round interrupted in any way comes back when the table opens again:
// after every step, after the app was killed, with the tier it was dealt at.
// A saved round that cannot be read is dropped and the table starts afresh.
#include <gtest/gtest.h>

#include "blackjack_table.h"
#include "device/navigator.h"

using bjtest::Table;

TEST(BlackjackResume, ASplitRoundComesBackAfterAKillAndPlaysOn) {
  Table t;
  t.effects(false);
  t.open();
  const uint64_t seed = bjtest::seed_where(5, bjtest::is_pair);
  Blackjack expected = bjtest::round_for(seed, 5);
  t.deal(seed, 5);
  ASSERT_TRUE(t.tap("SPLIT"));
  ASSERT_TRUE(t.tap("HIT"));
  expected.act(BlackjackAction::split);
  expected.act(BlackjackAction::hit);
  const std::string line0 = t.text("Hand0Line"), line1 = t.text("Hand1Line");
  const size_t cur = expected.cur();

  t.restart();
  t.effects(false);
  t.open();
  EXPECT_EQ(t.text("Hand0Line"), line0);
  EXPECT_EQ(t.text("Hand1Line"), line1);
  EXPECT_EQ(t.text("Balance"), "GLOMB 990");
  EXPECT_EQ(t.s().bank.glomb(), 990);
  // The hand being played is the one that was being played.
  auto* row_line = dynamic_cast<Label*>(t.h->find("Hand" + std::to_string(cur) + "Line"));
  ASSERT_NE(row_line, nullptr);
  EXPECT_EQ(row_line->color, t.h->art().color("rust"));

  while (expected.state() == BlackjackState::player) {
    ASSERT_TRUE(t.tap("STAND"));
    expected.act(BlackjackAction::stand);
  }
  const Record disk = t.disk();
  EXPECT_TRUE(disk["in_play"].is_null());
  EXPECT_EQ(disk["ledger"]["blackjack"]["in"], 10);
  EXPECT_EQ(disk["ledger"]["blackjack"]["out"], expected.payout());
  EXPECT_EQ(disk["glomb"], 990 + expected.payout());
}

TEST(BlackjackResume, TheInsuranceQuestionAndTheSavedTierComeBack) {
  Table t;
  t.effects(false);
  t.h->nav().pick_door({{"game", "blackjack"},
                        {"label", "rust"},
                        {"tier", {{"min", 20}, {"max", 200}, {"chips", {20, 50}}}}});
  t.open();
  EXPECT_EQ(t.text("TableRowLine"), "RUST TABLE");
  t.deal(bjtest::seed_where(20, bjtest::ace_up), 20);
  EXPECT_EQ(t.text("Message"), "INSURANCE?  costs 10");

  // Opened again from another door: the round keeps the tier it was dealt at.
  t.restart();
  t.effects(false);
  t.h->nav().pick_door({{"game", "blackjack"},
                        {"label", "chrome"},
                        {"tier", {{"min", 5}, {"max", 50}, {"chips", {5, 10, 25}}}}});
  t.open();
  EXPECT_EQ(t.text("Message"), "INSURANCE?  costs 10");
  ASSERT_NE(t.button("INSURANCE  10"), nullptr);
  ASSERT_TRUE(t.tap("NO INSURANCE"));
  while (!t.button("NEXT HAND")) ASSERT_TRUE(t.tap("STAND"));
  ASSERT_TRUE(t.h->tap_text("NEXT HAND"));
  // The next bet: the saved tier's limits, and never another door's label
  // (no door of the yard has those stakes).
  EXPECT_NE(t.button("DEAL  20"), nullptr);
  EXPECT_EQ(t.text("TableRowLine"), "TABLE");
}

TEST(BlackjackResume, ARoundResumedAfterARestartKeepsItsDoorAndTheBetRememberedThere) {
  // THE PIT as the yard hands it over; after the restart there is no pick.
  const Record pit{{"game", "blackjack"},
                   {"label", "THE PIT"},
                   {"tier", {{"min", 10}, {"max", 100}, {"chips", {10, 20, 40, 80}}}}};
  Table t;
  t.effects(false);
  t.pick(pit);
  t.open();
  EXPECT_EQ(t.text("TableRowLine"), "THE PIT TABLE");
  t.deal(bjtest::seed_where(
             20, [](const Blackjack& bj) { return bj.state() == BlackjackState::player; }),
         20);

  t.restart();
  t.effects(false);
  t.open();
  while (!t.button("NEXT HAND")) ASSERT_TRUE(t.tap("STAND"));
  EXPECT_EQ(t.disk()["ledger"]["blackjack"]["in"], 20);
  ASSERT_TRUE(t.h->tap_text("NEXT HAND"));
  EXPECT_EQ(t.text("TableRowLine"), "THE PIT TABLE");
  EXPECT_NE(t.button("DEAL  20"), nullptr) << "the bet remembered at that door";
}

TEST(BlackjackResume, ADamagedSavedRoundIsDroppedAndTheBetBarShows) {
  Blackjack open = bjtest::round_for(
      bjtest::seed_where(5,
                         [](const Blackjack& bj) { return bj.state() == BlackjackState::player; }),
      5);
  Record settled_state = open.to_dict();
  settled_state["state"] = "settled";
  Record bad_card = open.to_dict();
  bad_card["hands"][0]["cards"][0] = 77;
  const std::pair<const char*, Record> cases[] = {
      {"not a round", Record{{"shoe", "lots"}}},
      {"a card that is no card", bad_card},
      {"a round stored settled", settled_state},
  };
  for (const auto& [what, state] : cases) {
    SCOPED_TRACE(what);
    Table t;
    t.effects(false);
    t.s().save.data["in_play"] = {{"game", "blackjack"}, {"state", state}};
    t.s().save.write();
    t.open();
    EXPECT_NE(t.button("DEAL  5"), nullptr);
    EXPECT_EQ(t.h->find("Hand0"), nullptr);
    EXPECT_TRUE(t.disk()["in_play"].is_null());
    EXPECT_EQ(t.disk()["glomb"], 1000);
  }
}

TEST(BlackjackResume, LeavingByThePauseMenuKeepsTheRoundAndYardSwitchesAtOnce) {
  Table t({"--stay"});
  t.open();  // effects on: YARD must still switch without a fade
  t.deal(bjtest::seed_where(
             5, [](const Blackjack& bj) { return bj.state() == BlackjackState::player; }),
         5);
  const Record open = t.disk()["in_play"];
  t.h->back();
  ASSERT_NE(t.h->find_text("QUIT TO YARD"), nullptr);
  ASSERT_TRUE(t.h->tap_text("QUIT TO YARD"));
  t.h->advance(0.3);
  EXPECT_EQ(t.h->nav().screen()->name, "Yard");
  EXPECT_EQ(t.disk()["in_play"], open);

  // Back at the table the round goes on; once it is over, YARD is one tap.
  t.open();
  while (!t.button("NEXT HAND")) {
    ASSERT_TRUE(t.tap("STAND"));
    t.h->advance(2);
  }
  ASSERT_TRUE(t.h->tap_text("YARD"));
  EXPECT_EQ(t.h->nav().screen()->name, "Yard");
  EXPECT_TRUE(t.disk()["in_play"].is_null());
}

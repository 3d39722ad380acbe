// Stakes the bank cannot cover, and deals that would overwrite another
// game's open hand: each is refused with a message and changes nothing.
#include <gtest/gtest.h>

#include "base/text.h"
#include "blackjack_table.h"
#include "device/navigator.h"

using bjtest::Table;

TEST(BlackjackRefusal, StakesTheBankCannotCoverChangeNothing) {
  struct Case {
    const char* what;
    std::function<bool(const Blackjack&)> round;
    const char* button;
  };
  const Case cases[] = {
      {"double", [](const Blackjack& bj) { return bj.state() == BlackjackState::player; },
       "DOUBLE  5"},
      {"split", bjtest::is_pair, "SPLIT  5"},
      // Insurance on a bet of 5 costs 2: the balance leaves 1 after the stake.
      {"insurance", bjtest::ace_up, "INSURANCE  2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Table t;
    t.effects(false);
    // 4 left after the stake: short of a double or a split of 5.
    t.balance(std::string_view(c.what) == "insurance" ? 6 : 9);
    t.open();
    t.deal(bjtest::seed_where(5, c.round), 5);
    const Record before = t.disk();
    const int64_t pulses = t.h->vibrator().pulses();
    ASSERT_NE(t.button(c.button), nullptr);
    ASSERT_TRUE(t.tap(c.button));
    EXPECT_EQ(t.text("Message"), "NOT ENOUGH GLOMB");
    EXPECT_EQ(t.h->vibrator().pulses(), pulses + 1);
    EXPECT_EQ(t.disk(), before);
    EXPECT_EQ(t.s().bank.glomb(), before["glomb"]);
    // The round is where it was: the same question still stands.
    EXPECT_NE(t.button(c.button), nullptr);
    EXPECT_EQ(t.s().save.data["in_play"], before["in_play"]);
  }
}

TEST(BlackjackRefusal, ADealTheBankCannotCoverLeavesTheBetBar) {
  Table t({"--deal"});
  t.balance(3);
  t.open();
  EXPECT_EQ(t.text("Message"), "NOT ENOUGH GLOMB");
  EXPECT_EQ(t.s().bank.glomb(), 3);
  EXPECT_TRUE(t.disk()["in_play"].is_null());
  EXPECT_NE(t.button("DEAL  "), nullptr);
  EXPECT_EQ(t.h->find("Hand0"), nullptr);
}

TEST(BlackjackRefusal, AnotherGamesOpenHandIsNeverReplaced) {
  for (const char* game : {"poker", "dice"}) {
    SCOPED_TRACE(game);
    Table t;
    t.effects(false);
    const Record other{
        {"game", game}, {"state", {{"pot", 40}, {"stack", 160}}}, {"tier", {{"bb", 10}}}};
    t.s().save.data["in_play"] = other;
    t.s().save.write();
    // The other game's table, as far as this test needs one: a real table
    // would read this made-up hand as damage and clear it.
    const std::string scene = text::scene_of(game);
    t.h->app().registry().add(scene, [scene](Globals&) { return std::make_unique<Node>(scene); });
    t.open();
    ASSERT_TRUE(t.tap("DEAL  5"));
    const std::string upper = std::string(game) == "poker" ? "POKER" : "DICE";
    EXPECT_EQ(t.text("Message"), "FINISH YOUR " + upper + " HAND FIRST");
    EXPECT_EQ(t.s().bank.glomb(), 1000);
    EXPECT_EQ(t.disk()["in_play"], other);
    EXPECT_EQ(t.h->find("Hand0"), nullptr);

    // A second try offers the way back once, not twice.
    ASSERT_TRUE(t.tap("DEAL  5"));
    ASSERT_NE(t.h->find_text("RESUME " + upper), nullptr);
    EXPECT_EQ(t.h->find("ResumeOther"), t.button("RESUME"));
    // The way back leads straight to that game, its hand untouched.
    ASSERT_TRUE(t.h->tap_text("RESUME " + upper));
    EXPECT_EQ(t.h->nav().screen()->name, scene);
    EXPECT_EQ(t.disk()["in_play"], other);
  }
}

TEST(BlackjackRefusal, AHandOfAGameThisBuildCannotResumeNeverBlocksTheDeal) {
  Table t;
  t.effects(false);
  t.s().save.data["in_play"] = {{"game", "poker"}, {"state", {{"pot", 40}}}};
  t.s().save.write();
  // Whatever screens have landed, this build is one without a poker table.
  t.s().save.set_resumable([](std::string_view game) { return game == "blackjack"; });
  testing::internal::CaptureStderr();
  t.open();
  // A deal that stays open (no natural on either side), so the slot shows it.
  t.s().rng.seed(bjtest::seed_where(
      5, [](const Blackjack& bj) { return bj.state() == BlackjackState::player; }));
  ASSERT_TRUE(t.tap("DEAL  5"));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("cannot resume (\"poker\"); cleared"), std::string::npos) << err;
  EXPECT_NE(t.h->find("Hand0"), nullptr) << "the deal goes ahead";
  EXPECT_EQ(t.disk()["in_play"]["game"], "blackjack");
}

// The dice tumble through a fixed run of faces, turning less and less, and
// land straight on the roll that was settled before they moved; the balance
// waits for a paying roll to land; the pause menu stops the tumble; once the
// dice have landed the screen is still.
#include <gtest/gtest.h>

#include <cmath>

#include "dice_table.h"
#include "games/common/pause_menu.h"
#include "games/dice/dice_screen.h"
#include "ui/root_tags.h"

namespace {

using dicetest::faces;
using dicetest::turn;
using gametest::GameTable;

struct Table : GameTable {
  Table() : GameTable("Dice") {
    effects(true);
    balance(1000);
    open();
    h->advance(GameScreen::TAP_GUARD);
  }
};

TEST(DiceTumble, TheDiceTumbleTurnedAndLandStraightOnTheSettledRoll) {
  Table t;
  const uint64_t seed =
      dicetest::seed_where([](const dicetest::Dice& d) { return d[0] + d[1] == 7; });
  const dicetest::Dice rolled = dicetest::dice_after(seed);
  t.s().rng.seed(seed);
  ASSERT_TRUE(t.tap("ROLL"));
  // Settled before anything moves: the ledger and the bank already hold it.
  EXPECT_EQ(t.s().save.data["ledger"]["dice"]["out"], 20);
  EXPECT_EQ(t.s().bank.glomb(), 1010);
  EXPECT_EQ(t.text("Balance"), "GLOMB 990") << "the payout waits for the dice";
  EXPECT_EQ(t.text("Message"), "");
  EXPECT_EQ(t.button("\xE2\x80\xA6")->disabled, true);

  bool turned = false;
  for (int k = 1; k < DiceScreen::STEPS; ++k) {
    t.h->advance(DiceScreen::TUMBLE / DiceScreen::STEPS);
    if (std::abs(turn(t, 0)) > 0.01f || std::abs(turn(t, 1)) > 0.01f) turned = true;
  }
  EXPECT_TRUE(turned) << "the dice turn as they tumble";
  EXPECT_EQ(t.text("Message"), "");
  t.h->advance(0.2);
  EXPECT_EQ(faces(t), rolled);
  EXPECT_EQ(turn(t, 0), 0.0f);
  EXPECT_EQ(turn(t, 1), 0.0f);
  EXPECT_EQ(t.text("Message"), "7   PASS WINS  +20");
  EXPECT_EQ(t.text("Balance"), "GLOMB 1,010");
  EXPECT_EQ(t.button("ROLL")->text, "ROLL  10");
}

TEST(DiceTumble, TheFacesFollowTheirFixedRunAndTheTurnDiesAway) {
  for (int k = 0; k < DiceScreen::STEPS; ++k) {
    const auto f = DiceScreen::tumble_faces(k);
    EXPECT_EQ(f[0], (5 * k + 1) % 6 + 1);
    EXPECT_EQ(f[1], (3 * k + 4) % 6 + 1);
  }
  EXPECT_EQ(DiceScreen::tumble_turn(0, 0), 0.0f);
  EXPECT_NEAR(DiceScreen::tumble_turn(1, 3), std::sin(3 * 2.7) * 0.25 * 0.75, 1e-6);
  EXPECT_NEAR(DiceScreen::tumble_turn(0, DiceScreen::STEPS), 0.0, 1e-6);
}

TEST(DiceTumble, ThePauseMenuStopsTheTumbleAndClosingItLetsTheDiceLand) {
  Table t;
  ASSERT_TRUE(dicetest::roll(t, 6));
  t.h->advance(0.3);
  const dicetest::Dice mid = faces(t);
  const float mid_turn = turn(t, 0);
  t.h->app_paused();
  auto* menu = dynamic_cast<PauseMenu*>(t.h->find("PauseMenu"));
  ASSERT_TRUE(menu && menu->is_open());
  t.h->advance(2);
  EXPECT_EQ(faces(t), mid);
  EXPECT_EQ(turn(t, 0), mid_turn);
  EXPECT_EQ(t.text("Message"), "");
  t.h->back();
  t.h->advance(1);
  EXPECT_EQ(t.text("Message"), "6   POINT IS 6");
  EXPECT_EQ(t.text("PhaseLine"), "POINT  6");
}

TEST(DiceTumble, LeavingMidTumbleLosesNothing) {
  Table t;
  ASSERT_TRUE(dicetest::roll(t, 6));
  t.h->advance(0.2);
  RootTags::set_flag(t.h->tree(), RootTags::YARD_SEEN);
  ASSERT_TRUE(t.tap("YARD"));
  t.h->advance(0.3);
  EXPECT_EQ(t.current(), "Yard");
  EXPECT_EQ(t.disk()["in_play"]["state"]["point"], 6);
}

TEST(DiceTumble, OnceTheDiceHaveLandedNothingMoves) {
  Table t;
  ASSERT_TRUE(dicetest::roll(t, 6));
  t.h->advance(2);
  EXPECT_FALSE(t.h->tree().busy()) << "a landed table asks for no frames";
}

TEST(DiceTumble, RollAtStartRollsOnceFromSeedOne) {
  const dicetest::Dice first = dicetest::dice_after(1);
  GameTable t("Dice", {"--roll", "--nofx"});
  t.balance(1000);
  t.open();
  EXPECT_EQ(faces(t), first) << "--nofx: no tumble, the roll shows at once";
  EXPECT_EQ(t.s().save.data["ledger"]["dice"]["in"], 10);
  EXPECT_NE(t.text("Message"), "");
}

}  // namespace

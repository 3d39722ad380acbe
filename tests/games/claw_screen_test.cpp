// The claw crane as the player meets it: the prizes at the chosen bet, a
// drop refused without the glomb for it, a win that the read-out shows only
// once the prize is in the chute, leaving (or being killed) mid-carry, the
// held line for a prize that only gives the stake back, and "--drop".
#include <gtest/gtest.h>

#include <functional>

#include "claw_table.h"
#include "kit/input_event.h"
#include "kit/label.h"

namespace {

using clawtest::seed_where;
using clawtest::Table;

// Sorted as text, not by value ("100" comes before "20"), so a result compares equal only to
// figures put through the same string sort, as sorted() below does.
std::vector<std::string> figures_at(int64_t bet) {
  std::vector<std::string> out;
  for (int64_t v : clawtest::rules().prizes) out.push_back(std::to_string(v * bet));
  std::sort(out.begin(), out.end());
  return out;
}

// Looks the button up by its node name because its caption changes with the bet and during a
// carry. A missing button gives "", which fails a comparison instead of dereferencing null.
std::string drop_text(Table& t) {
  auto* drop = dynamic_cast<Button*>(t.h->find("Drop"));
  return drop ? drop->text : "";
}

std::vector<std::string> sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

TEST(ClawScreen, ThePrizeFiguresFollowTheBet) {
  Table t;
  t.effects(false);
  t.balance(1000);
  t.open();
  EXPECT_EQ(drop_text(t), "DROP  10");
  EXPECT_EQ(sorted(t.prize_figures()), figures_at(10));
  ASSERT_TRUE(t.tap("BET 40"));
  // prize_figures() reads the commands on the canvas, so the screen gets time to draw again with
  // the new bet before they are compared.
  t.h->advance(0.05);
  EXPECT_EQ(sorted(t.prize_figures()), figures_at(40));
  EXPECT_EQ(drop_text(t), "DROP  40");
}

// A balance of 5 is below the smallest bet of 10. DROP itself has to stay enabled, or the tap
// could not bring up the refusal message.
TEST(ClawScreen, BelowTheSmallestBetEveryBetIsOffAndDropIsRefusedWithoutADraw) {
  Table t;
  t.effects(false);
  t.balance(5);
  t.open();
  for (const char* bet : {"BET 10", "BET 20", "BET 40"})
    EXPECT_TRUE(t.button(bet)->disabled) << bet;
  ASSERT_FALSE(t.button("DROP")->disabled);
  // A copy of the generator, not a reference: one draw during the refused drop would put the two
  // streams a step apart, and the next() values below would differ.
  const Rng before = t.s().rng;
  ASSERT_TRUE(t.tap("DROP"));
  EXPECT_EQ(t.text("Message"), "NOT ENOUGH GLOMB");
  EXPECT_EQ(t.s().bank.glomb(), 5);
  EXPECT_EQ(t.ledger().hands, 0);
  Rng after = t.s().rng;
  Rng expected = before;
  EXPECT_EQ(after.next(), expected.next()) << "nothing was drawn for a drop not paid for";
}

TEST(ClawScreen, AHeldWinShowsOnTheReadOutOnlyOnceThePrizeIsInTheChute) {
  Table t;
  t.effects(true);
  t.balance(1000);
  t.open_seeded(3);
  const std::vector<std::string> shown = t.prize_figures();
  // The prize worth 2 pays 2 x 10 = 20 at the opening bet, and the seed's first draw is below both
  // of the claw's odds, so the grab holds wherever it lands.
  t.drop_on(2, seed_where(true));
  // Banked before anything moves, on disk too.
  EXPECT_EQ(t.s().bank.glomb(), 1000 - 10 + 20);
  EXPECT_EQ(t.disk()["glomb"], 1010);
  // The read-out shows only the stake gone, 1000 - 10, while the bank already holds 1010.
  EXPECT_EQ(t.text("Balance"), "GLOMB 990");
  EXPECT_EQ(drop_text(t), "...");
  t.h->advance(1.0);  // hanging in the jaws on the way up
  EXPECT_EQ(t.text("Balance"), "GLOMB 990");
  EXPECT_EQ(t.prize_figures().size(), shown.size()) << "the carried prize hangs in the jaws";
  // 3.2 seconds after the drop in all, enough for the carry to end and the win to be shown.
  t.h->advance(2.2);
  EXPECT_EQ(t.text("Message"), "HELD   +20");
  EXPECT_EQ(t.text("Balance"), "GLOMB 1,010");
  EXPECT_EQ(drop_text(t), "DROP  10");
  EXPECT_EQ(t.prize_figures().size(), shown.size()) << "every slot is filled again";
}

TEST(ClawScreen, ASlippedGrabLeavesThePrizesWhereTheyWere) {
  Table t;
  t.effects(true);
  t.balance(1000);
  t.open_seeded(4);
  const std::vector<std::string> before = t.prize_figures();
  t.drop_on(3, seed_where(false));
  EXPECT_EQ(t.s().bank.glomb(), 990);
  t.h->advance(3.0);
  EXPECT_EQ(t.text("Message"), "SLIPPED");
  // Compared unsorted, from left to right, so two prizes that changed places would fail here too.
  EXPECT_EQ(t.prize_figures(), before);
  const LedgerEntry entry = t.ledger();
  EXPECT_EQ(entry.hands, 1);
  EXPECT_EQ(entry.in, 10);
  EXPECT_EQ(entry.out, 0);
}

// A prize worth 1 pays 10 for a stake of 10, so the message adds the net of 0 to the amount held.
// With effects off the result is read straight after the tap, with no time advanced.
TEST(ClawScreen, APrizeThatOnlyReturnsTheStakeSaysItsNet) {
  Table t;
  t.effects(false);
  t.balance(1000);
  t.open_seeded(5);
  t.drop_on(1, seed_where(true));
  EXPECT_EQ(t.text("Message"), "HELD   +10   NET +0");
  EXPECT_EQ(t.s().bank.glomb(), 1000);
}

// Each way out interrupts a win already banked: 1000 - 20 + 40 = 1020. One hand in the ledger with
// 20 in and 40 out shows that the drop was neither lost nor settled twice.
TEST(ClawScreen, LeavingOrAKillDuringTheCarryKeepsThePayoutAndTheHand) {
  struct Way {
    const char* what;
    std::function<void(Table&)> leave;
  };
  const Way ways[] = {
      {"YARD", [](Table& t) { ASSERT_TRUE(t.tap("YARD")); }},
      {"QUIT TO YARD",
       [](Table& t) {
         // The pause comes first because QUIT TO YARD is tapped from what it brings up.
         t.h->app_paused();
         ASSERT_TRUE(t.tap("QUIT TO YARD"));
       }},
      {"a kill", [](Table& t) { t.restart(); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    Table t;
    t.effects(true);
    t.balance(1000);
    t.open_seeded(6);
    // Tapping the bet takes time, but drop_on() counts frames from the one that built the screen,
    // so its aim still holds.
    ASSERT_TRUE(t.tap("BET 20"));
    t.drop_on(2, seed_where(true));
    // Still mid-carry: the win test above finds the prize hanging in the jaws at 1.0 second.
    t.h->advance(1.2);
    way.leave(t);
    t.h->advance(0.3);
    EXPECT_EQ(t.s().bank.glomb(), 1000 - 20 + 40);
    const LedgerEntry entry = t.ledger();
    EXPECT_EQ(entry.hands, 1);
    EXPECT_EQ(entry.in, 20);
    EXPECT_EQ(entry.out, 40);
  }
}

TEST(ClawScreen, TheDoorsTitleAndBetsAreUsed) {
  Table t;
  t.effects(false);
  t.balance(1000);
  // The door has to be picked before open(), so that the screen is built with its label and bets.
  // The first bet of the list, 25, is the one DROP starts with.
  t.pick({{"game", "claw"}, {"label", "SCRAP GRABBER"}, {"tier", {{"bets", {25, 50}}}}});
  t.open();
  EXPECT_EQ(t.text("Title"), "SCRAP GRABBER");
  EXPECT_NE(t.button("BET 25"), nullptr);
  EXPECT_EQ(t.button("BET 10"), nullptr);
  EXPECT_EQ(drop_text(t), "DROP  25");
}

TEST(ClawScreen, TheDemoDropIsTheSameOnEveryRun) {
  std::string first_message;
  int64_t first_bank = 0;
  std::vector<std::string> first_figures;
  for (int run = 0; run < 2; ++run) {
    Table t({"--drop"});
    t.effects(false);
    t.balance(1000);
    // The two runs start from different seeds, 900 and 901, so equal results mean the demo drop
    // does not depend on the generator's earlier state.
    t.s().rng.seed(900 + run);  // whatever the generator held before
    t.open();
    EXPECT_EQ(t.ledger().hands, 1) << "one drop at start";
    if (run == 0) {
      first_message = t.text("Message");
      first_bank = t.s().bank.glomb();
      first_figures = t.prize_figures();
      continue;
    }
    EXPECT_EQ(t.text("Message"), first_message);
    EXPECT_EQ(t.s().bank.glomb(), first_bank);
    EXPECT_EQ(t.prize_figures(), first_figures);
  }
}

}  // namespace

namespace {

TEST(ClawScreen, TheYardsClawPlateOpensTheMachineAtItsDoor) {
  Table t;
  t.effects(false);
  t.balance(1000);
  t.s().save.data["best"] = 3000;  // the claw's door is open
  ASSERT_TRUE(t.h->open("Yard"));
  // The escapes are the UTF-8 bytes of a middle dot and an en dash. The literal is split before
  // "40" because a hex escape takes in every hex digit that follows it, and would swallow the 4
  // and the 0.
  ASSERT_TRUE(
      t.h->tap_text("CLAW   \xC2\xB7   CLAW CRANE   \xC2\xB7   bet 10\xE2\x80\x93"
                    "40"));
  t.h->advance(0.3);
  ASSERT_EQ(t.current(), "Claw");
  EXPECT_EQ(t.text("Title"), "CLAW CRANE");
  for (const char* bet : {"BET 10", "BET 20", "BET 40"}) EXPECT_NE(t.button(bet), nullptr) << bet;
}

}  // namespace

TEST(ClawScreen, DropTakesTheFirstTouchAFifthOfASecondAfterTheMachineShows) {
  // The moment of the touch is the play: no wait for a tap meant for the
  // button before it, and so no greyed DROP either.
  Table t;
  t.balance(1000);
  t.open_seeded(4);
  t.h->advance(0.2);
  // Positions are settled before global_rect() is read for the touch below.
  t.h->tree().layout();
  auto* drop = dynamic_cast<Button*>(t.h->find("Drop"));
  ASSERT_TRUE(drop);
  EXPECT_TRUE(drop->takes_taps());
  EXPECT_NE(drop->state(), ButtonState::disabled);
  const Rect r = drop->global_rect();
  // A slipping grab pays nothing, so the balance afterwards shows the stake alone: 1000 - 10 =
  // 990.
  t.s().rng.seed(seed_where(false));
  // The press goes straight into the input queue because the table's tap() waits until the button
  // takes taps, which would hide the delay this test rules out. No release follows: the press
  // alone must drop the claw within one frame.
  t.h->tree().push_input({InputEvent::Kind::press, {r.x + r.w / 2, r.y + r.h / 2}});
  t.h->advance(1 / 60.0);
  EXPECT_EQ(t.s().bank.glomb(), 990) << "the touch did not drop";
}

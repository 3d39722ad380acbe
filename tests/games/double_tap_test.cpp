// One tap, one act, on the real screens: a thumb's quick double tap (the
// second tap 60 to 400 ms after the first, at the same point) plays a game
// exactly as the single tap does, with effects on or off, and never acts on
// what the first tap put under the finger: the next screen, the bet bar of the
// next hand, the dealer's result.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "blackjack_table.h"
#include "core/catalog/in_play.h"
#include "device/navigator.h"
#include "game_table.h"
#include "poker_table.h"

namespace {

using gametest::GameTable;

constexpr double QUICK_GAPS[] = {0.06, 0.08, 0.25, 0.4};

/// What a round leaves behind: the glomb, the ledger, the open hand and the
/// shared generator's next draw (a second round draws more).
Record played(GameTable& t) {
  const Record disk = t.disk();
  Rng rng = t.s().rng;
  return Record{{"glomb", disk["glomb"]},
                {"ledger", disk["ledger"]},
                {"in_play", disk["in_play"]},
                {"next_draw", rng.next()}};
}

struct MachineCase {
  const char* scene;
  /// The name of the button that plays a round.
  const char* play;
};

const MachineCase MACHINES[] = {
    {"Slots", "Spin"}, {"Wheel", "Spin"}, {"Dice", "Roll"}, {"Claw", "Drop"}, {"Dozer", "Lane1"},
};

/// Opens `scene` at 1000 glomb with the generator seeded, and taps its play
/// button once, or twice `gap` apart; then lets any animation run out.
Record play_machine(const MachineCase& c, bool effects, double gap) {
  GameTable t(c.scene);
  t.effects(effects);
  t.balance(1000);
  t.s().rng.seed(7);
  t.open();
  Node* play = t.h->find(c.play);
  EXPECT_NE(play, nullptr) << c.scene << " has no " << c.play;
  if (!play) return {};
  if (gap > 0) {
    EXPECT_TRUE(t.h->double_tap(play, gap));
  } else {
    EXPECT_TRUE(t.h->tap(play));
  }
  t.h->advance(8);
  return played(t);
}

TEST(DoubleTap, AMachinePlaysOneRoundForAQuickDoubleTapWhateverTheEffects) {
  for (const MachineCase& c : MACHINES) {
    for (bool effects : {false, true}) {
      SCOPED_TRACE(std::string(c.scene) + (effects ? ", effects on" : ", effects off"));
      const Record once = play_machine(c, effects, 0);
      ASSERT_EQ(once["ledger"].size(), 1u) << "the single tap played: " << once.dump();
      for (double gap : QUICK_GAPS) {
        SCOPED_TRACE(gap);
        EXPECT_EQ(play_machine(c, effects, gap), once);
      }
    }
  }
}

TEST(DoubleTap, ADeliberateSecondTapPlaysASecondRound) {
  GameTable t("Slots");
  t.effects(false);
  t.balance(1000);
  t.open();
  ASSERT_TRUE(t.h->double_tap(t.h->find("Spin"), Navigator::TAP_WAIT_SECS + 0.1));
  EXPECT_EQ(t.disk()["ledger"]["slots"]["hands"], 2);
}

/// A tap that switches screens, and a quick second tap `gap` later on a
/// button of the next screen: a thumb that lifts and lands again a little
/// off, or a screen whose buttons lie elsewhere. The next screen takes no
/// tap until it has shown for a moment.
struct CarriedCase {
  const char* from;
  const char* tap;  // how the button begins
  const char* lands_on;
  const char* second;  // how a button of the next screen begins
  const char* never;   // the scene the second tap would open
  /// What the save holds before the screen opens (nothing when null).
  void (*prepare)(GameTable&) = nullptr;
};

// A poker sit whose hand is over (the bots took the blinds): CASH OUT shows.
void sit_after_a_hand(GameTable& t) {
  const Holdem table = pokertest::prepared(
      10, {1000, 1000, 1000, 1000}, {"As Ad", "Ks Kd", "Qs Qd", "Js Jd"}, "2c 3c 4c 5h 7h",
      {{0, PokerAction::fold, 0}, {1, PokerAction::fold, 0}, {2, PokerAction::fold, 0}});
  t.s().save.data["in_play"] = {
      {"game", "poker"}, {"state", table.to_dict()}, {"tier", pokertest::tier(1000, 10)}};
  t.s().save.write();
}

const CarriedCase CARRIED[] = {
    {"Main", "PLAY", "Yard", "SLOTS", "Slots"},
    {"Main", "PLAY", "Yard", "MAIN MENU", "Main"},
    {"Poker", "CASH OUT  ", "Yard", "MAIN MENU", "Main", sit_after_a_hand},
};

/// A press and a release at the middle of `node` in the next frame, at
/// once: the harness's `tap` would wait for the guard as a player does.
void quick_tap(Harness& h, Node& node) {
  h.tree().layout();
  const Vec2 at = node.global_rect().center();
  h.tree().push_input({InputEvent::Kind::press, at});
  h.tree().push_input({InputEvent::Kind::release, at});
  h.advance(Harness::FRAME_SECS);
}

TEST(DoubleTap, ATapNeverCarriesIntoTheNextScreen) {
  for (const CarriedCase& c : CARRIED) {
    for (bool effects : {false, true}) {
      for (double gap : QUICK_GAPS) {
        SCOPED_TRACE(std::string(c.from) + " " + c.tap + " then " + c.second +
                     (effects ? ", effects on, " : ", effects off, ") + std::to_string(gap));
        GameTable t(c.from);
        t.effects(effects);
        t.balance(60000);  // every door open
        if (c.prepare) c.prepare(t);
        t.open();
        ASSERT_TRUE(t.tap(c.tap));
        t.h->advance(gap - Harness::FRAME_SECS);
        // With effects on the fade may still cover the screen: that tap is lost as well.
        if (Button* second = t.button(c.second)) quick_tap(*t.h, *second);
        t.h->advance(1);
        EXPECT_EQ(t.current(), c.lands_on);
        EXPECT_EQ(t.h->find(c.never), nullptr);

        // The same point tapped twice, whatever the next screen has there.
        GameTable again(c.from);
        again.effects(effects);
        again.balance(60000);
        if (c.prepare) c.prepare(again);
        again.open();
        ASSERT_TRUE(again.h->double_tap(again.button(c.tap), gap));
        again.h->advance(1);
        EXPECT_EQ(again.current(), c.lands_on) << "tapped twice at one point";
      }
    }
  }
}

// ---- blackjack: the buttons of the next phase stand where the last ones stood ----

struct BlackjackCase {
  const char* what;
  bool effects;
  /// Deals a round (bet 10 remembered) and brings it to the double tap.
  std::function<void(bjtest::Table&)> before;
  const char* tap;
  /// What must hold after the double tap.
  std::function<void(bjtest::Table&)> check;
};

bool stand_settles(const Blackjack& b) {
  return b.state() == BlackjackState::player && Blackjack::value(b.hands()[0].cards).total < 12;
}

TEST(DoubleTap, BlackjackActsOnceForEachQuickDoubleTap) {
  const uint64_t open_seed = bjtest::seed_where(10, stand_settles);
  const auto deal = [open_seed](bjtest::Table& t) { t.deal(open_seed, 10); };
  const auto settled = [&deal](bjtest::Table& t) {
    deal(t);
    ASSERT_TRUE(t.tap("STAND"));
    t.h->advance(6);
    ASSERT_NE(t.button("NEXT HAND"), nullptr);
  };
  const BlackjackCase cases[] = {
      {"NEXT HAND adds no chip to the remembered bet", false, settled, "NEXT HAND",
       [](bjtest::Table& t) {
         t.h->advance(1);
         ASSERT_NE(t.button("DEAL  "), nullptr);
         EXPECT_EQ(t.button("DEAL  ")->text, "DEAL  10");
       }},
      {"STAND shows the dealer's cards and the result", false, deal, "STAND",
       [](bjtest::Table& t) {
         EXPECT_NE(t.button("NEXT HAND"), nullptr) << "the settled hand is still shown";
         EXPECT_EQ(t.button("DEAL  "), nullptr) << "no new bet bar over it";
         EXPECT_EQ(t.disk()["ledger"]["blackjack"]["hands"], 1);
       }},
      {"YARD lands in the yard, not on its odds board", false, settled, "YARD",
       [](bjtest::Table& t) {
         t.h->advance(1);
         EXPECT_EQ(t.current(), "Yard");
         EXPECT_EQ(t.h->find("OddsBoard"), nullptr);
       }},
      {"DOUBLE keeps the player at the table", false, deal, "DOUBLE",
       [](bjtest::Table& t) {
         t.h->advance(1);
         EXPECT_EQ(t.current(), "Blackjack");
       }},
      {"DOUBLE keeps the player at the table, effects on", true, deal, "DOUBLE",
       [](bjtest::Table& t) {
         t.h->advance(6);
         EXPECT_EQ(t.current(), "Blackjack");
       }},
      {"NEXT HAND adds no chip, effects on", true, settled, "NEXT HAND",
       [](bjtest::Table& t) {
         t.h->advance(1);
         ASSERT_NE(t.button("DEAL  "), nullptr);
         EXPECT_EQ(t.button("DEAL  ")->text, "DEAL  10");
       }},
  };
  for (const BlackjackCase& c : cases) {
    for (double gap : QUICK_GAPS) {
      SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(gap));
      bjtest::Table t;
      t.effects(c.effects);
      t.balance(1000);
      t.open();
      c.before(t);
      t.h->advance(GameScreen::TAP_GUARD + Harness::FRAME_SECS);
      ASSERT_TRUE(t.h->double_tap(t.button(c.tap), gap));
      c.check(t);
    }
  }
}

}  // namespace

// Every text on every screen can be read whole at both text sizes and in a
// small and a large window: no line cut by its widget's box, none off the
// canvas, none over another. The walk takes every screen the shell registers
// as it first shows, and then each game in the middle of a round and with
// a round settled.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/qa_bot.h"
#include "blackjack_table.h"
#include "game_table.h"
#include "games/common/game_screen.h"
#include "games/common/odds_plate.h"
#include "kit/scroll.h"
#include "services/settings.h"
#include "testing/text_fit.h"

namespace {

using gametest::GameTable;

struct Look {
  const char* text_size;
  int width;
};

const std::vector<Look>& looks() {
  static const std::vector<Look> all = {
      {Settings::TEXT_NORMAL, 540},
      {Settings::TEXT_LARGE, 540},
      {Settings::TEXT_NORMAL, 1080},
      {Settings::TEXT_LARGE, 1080},
  };
  return all;
}

std::string name_of(const Look& look) {
  return std::string(look.text_size) + " text in a " + std::to_string(look.width) + " wide window";
}

// A table at the look's text size, its settings applied as the settings
// screen applies them.
void set_text_size(GameTable& t, const Look& look) {
  t.s().settings.set_value("text_size", look.text_size);
  t.s().settings.apply();
  t.effects(false);
  t.balance(5000);
}

void expect_fits(GameTable& t, const std::string& what) {
  const std::vector<std::string> found = textfit::faults(t.h->tree());
  std::string all;
  for (const std::string& f : found) all += "\n  " + f;
  EXPECT_TRUE(found.empty()) << what << ":" << all;
}

// A save played long and hard: every game in the ledger with figures of
// many digits and a play cost, and a fortune in the bank.
void play_long(GameTable& t) {
  Record& ledger = t.s().save.data["ledger"];
  for (const char* game :
       {"blackjack", "poker", "slots", "wheel", "dice", "claw", "dozer", "salvage"}) {
    ledger[game] = Record{{"hands", 1234567}, {"in", 987654321}, {"out", 912345678}};
    if (std::string_view(game) == "blackjack") ledger[game]["play_cost"] = 123456.78;
  }
  t.s().save.write();
  t.balance(123456789);
}

// The game screens are walked through their rounds below.
TEST(TextFit, EveryRegisteredScreenButTheGamesAsItFirstShows) {
  for (const bool long_played : {false, true}) {
    for (const Look& look : looks()) {
      const std::string save = long_played ? "a long-played save" : "a fresh save";
      SCOPED_TRACE(name_of(look) + ", " + save);
      GameTable t("Main", {}, look.width);
      set_text_size(t, look);
      if (long_played) play_long(t);
      for (const std::string& scene : t.h->app().registry().names()) {
        if (scene == QaBot::NAME) continue;  // drives the app; draws nothing
        ASSERT_TRUE(t.h->open(scene)) << scene;
        if (dynamic_cast<GameScreen*>(t.h->nav().screen())) continue;
        t.h->advance(1.5);
        expect_fits(t, scene + " at " + name_of(look) + ", " + save);
      }
    }
  }
}

// ---- the games in play ----

// Taps the node named `name` once it shows and takes taps; false when it never does.
bool press(GameTable& t, std::string_view name) {
  for (int frames = 0; frames < 300; ++frames) {
    Node* n = t.h->find(name);
    if (n && n->visible_in_tree()) return t.h->tap(n);
    t.h->advance(0.05);
  }
  return false;
}

// Waits until the node named (or the label or button showing) `name` shows.
void shown_in(GameTable& t, std::string_view name) {
  for (int frames = 0; frames < 600; ++frames) {
    Node* n = t.h->find(name);
    if (!n) n = t.h->find_text(name);
    if (n && n->visible_in_tree()) return;
    t.h->advance(0.05);
  }
  ADD_FAILURE() << name << " never showed";
}

struct GameState {
  const char* scene;
  std::vector<std::string> args;
  const char* state;
  /// Plays from the screen as it opens up to the state.
  std::function<void(GameTable&)> play;
};

// The game's own fixture where a state needs one (blackjack's bets on the bar).
std::unique_ptr<GameTable> table_for(const GameState& g, int width) {
  if (std::string_view(g.scene) == "Blackjack")
    return std::make_unique<bjtest::Table>(g.args, width);
  return std::make_unique<GameTable>(g.scene, g.args, width);
}

std::vector<GameState> game_states() {
  const auto settle = [](double secs) { return [secs](GameTable& t) { t.h->advance(secs); }; };
  const auto fortune = [](GameTable& t) {
    t.balance(9876543210);
    t.h->advance(1);
    ASSERT_EQ(t.text("Balance"), "GLOMB 9,876,543,210");
  };
  return {
      {"Blackjack", {}, "the bets", settle(1)},
      {"Blackjack", {"--deal"}, "a dealt hand", settle(3)},
      {"Blackjack",
       {"--deal"},
       "a settled hand",
       [](GameTable& t) {
         t.h->advance(3);
         for (int acts = 0; acts < 8 && !t.button("NEXT HAND"); ++acts) {
           if (t.button("NO INSURANCE")) {
             ASSERT_TRUE(t.tap("NO INSURANCE"));
           } else if (t.button("STAND")) {
             ASSERT_TRUE(t.tap("STAND"));
           }
           t.h->advance(2);
         }
         ASSERT_NE(t.button("NEXT HAND"), nullptr);
       }},
      {"Blackjack",
       {},
       "a hand played off the book: the sit line's longest",
       [](GameTable& t) {
         auto& bj = static_cast<bjtest::Table&>(t);
         // A hard 17 or more, hit: the play cost joins the sit line.
         bj.deal(bjtest::seed_where(10,
                                    [](const Blackjack& b) {
                                      const HandTotal v = Blackjack::value(b.hands()[0].cards);
                                      return b.state() == BlackjackState::player && !v.soft &&
                                             v.total >= 17 && v.total < 21;
                                    }),
                 10);
         ASSERT_TRUE(bj.tap("HIT"));
         if (bj.button("STAND")) {
           ASSERT_TRUE(bj.tap("STAND"));
         }
         t.h->advance(3);
         ASSERT_NE(t.button("NEXT HAND"), nullptr);
         ASSERT_NE(t.text("SitLabel").find("PLAY COST"), std::string::npos) << t.text("SitLabel");
       }},
      {"Poker", {}, "the seat to take", settle(1)},
      {"Poker",
       {"--sit"},
       "a dealt hand at the player's turn",
       [](GameTable& t) { shown_in(t, "Fold"); }},
      {"Poker",
       {"--sit"},
       "a hand played out",
       [](GameTable& t) {
         shown_in(t, "Fold");
         t.h->advance(GameScreen::TAP_GUARD);
         ASSERT_TRUE(press(t, "Fold"));
         if (Node* skip = t.h->find("SkipHand"); skip && skip->visible_in_tree()) {
           ASSERT_TRUE(t.h->tap(skip));
         }
         shown_in(t, "NextHand");
       }},
      {"Slots", {}, "the bets", settle(1)},
      {"Slots", {"--spin"}, "a spin's result", settle(8)},
      {"Wheel", {}, "the bets", settle(1)},
      {"Wheel", {"--spin"}, "the wheel turning", settle(1)},
      {"Wheel", {"--spin"}, "a spin's result", settle(15)},
      {"Dice", {}, "the come-out bets", settle(1)},
      {"Dice", {"--roll"}, "a roll landed", settle(6)},
      {"Claw", {}, "the bets", settle(1)},
      {"Claw", {"--drop"}, "a drop's result", settle(12)},
      {"Dozer", {}, "the lanes", settle(1)},
      {"Dozer",
       {},
       "tokens dropped",
       [](GameTable& t) {
         ASSERT_TRUE(press(t, "Lane1"));
         ASSERT_TRUE(press(t, "Lane2"));
         t.h->advance(3);
       }},
      // The top bar's three forms (the commitment beside the shoe, under the
      // balance, beside it) with a fortune in the bank.
      {"Blackjack", {}, "the bets with a fortune banked", fortune},
      {"Poker", {}, "the seat with a fortune banked", fortune},
      {"Slots", {}, "the bets with a fortune banked", fortune},
      {"Salvage", {}, "the boxes", settle(1)},
      {"Salvage",
       {},
       "a box played to its end",
       [](GameTable& t) {
         t.h->advance(0.4);
         ASSERT_TRUE(t.tap("TIN BOX"));
         for (int taps = 0; taps < 6 && t.button("TAP"); ++taps) {
           t.h->advance(0.45);
           if (t.button("TAP")) {
             ASSERT_TRUE(t.tap("TAP"));
           }
         }
         t.h->advance(2);
       }},
  };
}

TEST(TextFit, EveryGameInItsMainStates) {
  for (const Look& look : looks()) {
    for (const GameState& g : game_states()) {
      const std::string what = std::string(g.scene) + ", " + g.state + ", at " + name_of(look);
      SCOPED_TRACE(what);
      std::unique_ptr<GameTable> t = table_for(g, look.width);
      set_text_size(*t, look);
      t->open();
      g.play(*t);
      if (::testing::Test::HasFatalFailure()) return;
      expect_fits(*t, what);
    }
  }
}

TEST(TextFit, AnOddsPlateTooLongForItsRoomScrollsToTheRowMarked) {
  GameTable t("Slots");
  set_text_size(t, looks()[1]);
  t.open();
  auto* plate = dynamic_cast<OddsPlate*>(t.h->find("OddsPlate"));
  auto* list = dynamic_cast<Scroll*>(t.h->find("OddsScroll"));
  Node* rows = t.h->find("OddsRows");
  Node* bets = t.h->find("BottomStack");
  ASSERT_TRUE(plate && list && rows && bets);
  EXPECT_LE(plate->rect().bottom(), bets->rect().y) << "the plate runs into the bets";
  ASSERT_GT(list->max_offset(), 0) << "every line fits: nothing to scroll";
  EXPECT_EQ(list->offset(), 0);

  // The last pay line marked, as a spin that hits it marks it: scrolled into view.
  const std::string last = rows->children()[rows->children().size() - 3]->name;
  ASSERT_TRUE(last.starts_with("OddsRow"));
  plate->mark(last.substr(std::string_view("OddsRow").size()));
  t.h->advance(0.1);
  const Rect row = t.h->find(last)->rect();
  EXPECT_GE(row.y, list->offset());
  EXPECT_LE(row.bottom(), list->offset() + list->size().y + 0.5f);
  EXPECT_GT(list->offset(), 0);
}

TEST(TextFit, TheTextSizeTakesOnTheScreenShownAtOnce) {
  // Turned large on the settings screen, the text is drawn larger in the
  // very next frame, and the screen's lines still fit.
  GameTable t("SettingsScreen");
  t.effects(false);
  t.open();
  Node* button = t.h->find("TextSize");
  ASSERT_NE(button, nullptr);
  const auto size_of = [&](const char* name) {
    const Rect before = t.h->find(name)->rect();
    return before.h;
  };
  const float row_before = size_of("TextSize");
  ASSERT_TRUE(t.h->tap(button));
  EXPECT_EQ(t.s().settings.text_size(), Settings::TextSize::large);
  EXPECT_FLOAT_EQ(t.h->tree().text_scale(), Art::LARGE_TEXT_SCALE);
  EXPECT_EQ(dynamic_cast<Button*>(button)->text, "TEXT  LARGE");
  t.h->advance(0.1);
  EXPECT_GE(size_of("TextSize"), row_before);
  expect_fits(t, "the settings screen once made large");
  ASSERT_TRUE(t.h->tap(button));
  EXPECT_EQ(t.s().settings.text_size(), Settings::TextSize::normal);
  EXPECT_FLOAT_EQ(t.h->tree().text_scale(), 1.0f);
}

TEST(TextFit, MadeLargeOnTheSettingsScreenWhatLiesBelowLaysItselfOutAgain) {
  // Each screen as a player leaves it for the settings: nothing is built
  // anew when the settings close, and what shows must fit at the new size.
  struct Case {
    const char* scene;
    std::vector<std::string> args;
    /// Opens the settings over the screen, as a player does.
    bool from_pause_menu;
    /// Shows on the screen before and after: a hand in play.
    const char* in_play;
  };
  const Case cases[] = {
      {"Main", {}, false, nullptr},
      {"Blackjack", {"--deal"}, true, "STAND"},
      {"Poker", {"--sit"}, true, "Fold"},
      {"Slots", {}, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    GameTable t(c.scene, c.args);
    t.effects(false);
    t.balance(5000);
    t.open();
    t.h->advance(3);
    if (c.in_play) shown_in(t, c.in_play);
    if (c.from_pause_menu) t.h->app_paused();
    ASSERT_TRUE(t.h->tap_text("SETTINGS"));
    ASSERT_TRUE(t.h->tap(t.h->find("TextSize")));
    t.h->back();                         // the settings
    if (c.from_pause_menu) t.h->back();  // the pause menu
    t.h->advance(0.5);
    ASSERT_EQ(t.current(), c.scene);
    ASSERT_FLOAT_EQ(t.h->tree().text_scale(), Art::LARGE_TEXT_SCALE);
    if (c.in_play) shown_in(t, c.in_play);  // the hand goes on
    expect_fits(t, std::string(c.scene) + " made large from the settings");
  }
}

}  // namespace

// Every screen a player can meet, checked as drawn: each button big enough
// for a thumb and clear of its neighbours, each text readable against what
// lies under it (translucent layers blended in). Every registered scene is
// opened as it first shows, and each game also in a round and at its result.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/shell/harness.h"
#include "games/cards/card.h"
#include "kit/label.h"
#include "testing/look_check.h"
#include "testing/temp_folder.h"

namespace {

struct State {
  std::string what;
  std::string scene;
  std::vector<std::string> args;
  /// What the player does to reach the state (may be empty).
  std::function<void(Harness&)> play = nullptr;
};

Button* button_starting(const Node& n, std::string_view prefix) {
  for (const auto& c : n.children()) {
    if (c->doomed()) continue;
    if (auto* b = dynamic_cast<Button*>(c.get());
        b && b->visible_in_tree() && !b->disabled && b->text.starts_with(prefix))
      return b;
    if (Button* deeper = button_starting(*c, prefix)) return deeper;
  }
  return nullptr;
}

// Taps the first enabled button whose text starts with one of `prefixes`,
// in the order given, until none is left or `rounds` taps were made.
void tap_through(Harness& h, const std::vector<std::string>& prefixes, int rounds = 12) {
  for (int i = 0; i < rounds; ++i) {
    h.advance(1);
    Button* next = nullptr;
    for (const std::string& p : prefixes) {
      if ((next = button_starting(h.tree().root(), p))) break;
    }
    if (!next) return;
    h.tap(next);
  }
}

// The states each game is played into besides its first look.
std::vector<State> game_states() {
  return {
      {"blackjack, the player's decision", "Blackjack", {"--deal"}},
      {"blackjack, a settled hand",
       "Blackjack",
       {"--deal"},
       [](Harness& h) { tap_through(h, {"STAND"}); }},
      {"poker, the player's turn", "Poker", {"--sit"}},
      {"poker, a hand folded to its end",
       "Poker",
       {"--sit"},
       [](Harness& h) {
         tap_through(h, {"FOLD"}, 1);
         h.advance(20);
       }},
      {"slots, a spin's result", "Slots", {"--spin"}, [](Harness& h) { h.advance(8); }},
      {"wheel, a spin's result", "Wheel", {"--spin"}, [](Harness& h) { h.advance(12); }},
      {"dice, a roll's result", "Dice", {"--roll"}, [](Harness& h) { h.advance(5); }},
      {"claw, a drop's result", "Claw", {"--drop"}, [](Harness& h) { h.advance(10); }},
      {"dozer, tokens dropped",
       "Dozer",
       {},
       [](Harness& h) {
         for (int i = 0; i < 3; ++i) {
           h.advance(1);
           if (Node* lane = h.find("Lane1")) h.tap(lane);
         }
         h.advance(4);
       }},
      {"salvage, a box running", "Salvage", {"--tier=1"}},
      {"salvage, a box sealed",
       "Salvage",
       {"--tier=1"},
       [](Harness& h) {
         h.advance(0.3);
         if (Node* tap = h.find("Tap")) h.tap(tap);
         h.advance(0.7);
         if (Node* tap = h.find("Tap")) h.tap(tap);
         h.advance(2);
       }},
  };
}

std::vector<State> all_states() {
  std::vector<State> states;
  TempFolder folder;
  Harness names(folder.path());
  for (const std::string& scene : names.app().registry().names())
    states.push_back({scene + " as it opens", scene, {}});
  for (State& s : game_states()) states.push_back(std::move(s));
  return states;
}

// Opens the state on a fresh folder with a balance to play with and the
// effects off (every animation at its end), and lets the tap guards run out.
template <typename Check>
void for_each_state(Check check) {
  for (const State& s : all_states()) {
    SCOPED_TRACE(s.what);
    TempFolder folder;
    Harness h(folder.path(), HarnessOptions{.args = s.args});
    ASSERT_TRUE(h.ok()) << h.error();
    h.app().set_layers(false);
    h.services().settings.set_value("effects", false);
    h.services().bank.reset(1000);
    ASSERT_TRUE(h.open(s.scene));
    if (s.play) s.play(h);
    h.advance(1);
    h.tree().layout();
    check(h);
  }
}

TEST(ReachAndContrast, EveryButtonIsBigEnoughForAThumbAndClearOfItsNeighbours) {
  int buttons = 0;
  for_each_state([&](Harness& h) {
    buttons += static_cast<int>(look::targets(h.tree()).size());
    for (const std::string& fault : look::reach_faults(h.tree())) ADD_FAILURE() << fault;
  });
  EXPECT_GT(buttons, 50) << "the walk found too few buttons to mean anything";
}

// What takes no part in play now and says so by its look: a disabled
// button, and the cards of a hand folded out of it, drawn faint by rule.
void collect_inactive(const Node& n, float opacity, std::vector<Rect>& out) {
  opacity *= n.opacity;
  if (const auto* b = dynamic_cast<const Button*>(&n); b && b->disabled)
    out.push_back(n.global_rect());
  if (dynamic_cast<const Card*>(&n) && opacity < 0.5f) out.push_back(n.global_rect());
  for (const auto& c : n.children()) collect_inactive(*c, opacity, out);
}

TEST(ReachAndContrast, EveryTextStandsOutFromWhatLiesUnderIt) {
  for_each_state([&](Harness& h) {
    std::vector<Rect> inactive;
    collect_inactive(h.tree().root(), 1, inactive);
    const Color bg = h.art().color("bg");
    for (const look::TextFinding& f :
         look::low_contrast(h.app().canvas(), h.tree().metrics(), bg, bg, inactive)) {
      ADD_FAILURE() << "\"" << f.text << "\" (" << f.size << ") at " << f.ratio << ":1, needs "
                    << f.needed << ": ink " << f.ink.r * 255 << "," << f.ink.g * 255 << ","
                    << f.ink.b * 255 << " on " << f.under.r * 255 << "," << f.under.g * 255 << ","
                    << f.under.b * 255;
    }
  });
}

}  // namespace

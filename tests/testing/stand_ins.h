#pragma once
// Small screens the overlay tests put in the registry in place of the game
// screens, the yard and the main menu: a game carries a pause menu and a
// clock of its own that the game's pause must stop.
#include <string>

#include "app/shell/harness.h"
#include "device/art.h"
#include "device/navigator.h"
#include "games/common/pause_menu.h"

/// A game screen: concrete, a pausable clock, and the pause menu on top.
class StandInGame : public Node {
 public:
  explicit StandInGame(Globals& g) {
    g.art.fill(*this);
    set_process([this](double dt_sec) { played_secs += dt_sec; });
    menu = &add<PauseMenu>(g);
    listen(menu->resumed, [this] { ++resumes; });
    listen(menu->quit_to_yard, [this] { ++quits; });
  }
  /// Game time that has passed while the game was not paused.
  double played_secs = 0;
  PauseMenu* menu = nullptr;
  int resumes = 0;
  int quits = 0;
};

/// Registers the stand-ins: games "Slots" and "Dice", and plain "Yard" and "Main".
inline void add_stand_ins(Harness& h) {
  ScreenRegistry& r = h.app().registry();
  for (const char* game : {"Slots", "Dice"})
    r.add(game, [](Globals& g) { return std::make_unique<StandInGame>(g); });
  for (const char* plain : {"Yard", "Main"}) {
    r.add(plain, [](Globals& g) {
      auto screen = std::make_unique<Node>();
      g.art.fill(*screen);
      return screen;
    });
  }
}

/// The game screen now current, when it is a stand-in game.
inline StandInGame* current_game(Harness& h) {
  return dynamic_cast<StandInGame*>(h.nav().screen());
}

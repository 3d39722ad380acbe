// The screen the screen list builds for this game's scene, at the door picked,
// and the test switches it reads.
#include "device/screen_registry.h"
#include "games/blackjack/blackjack_screen.h"

std::unique_ptr<Node> make_blackjack_screen(Globals& globals, const Record& pick) {
  return std::make_unique<BlackjackScreen>(globals, pick);
}

std::vector<Switch> blackjack_switches() {
  return {{"--deal", "deals a hand on opening, from a fixed shuffle"}};
}

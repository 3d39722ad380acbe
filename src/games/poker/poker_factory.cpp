// The screen the screen list builds for this game's scene, at the door picked,
// and the test switches it reads.
#include "device/screen_registry.h"
#include "games/poker/poker_screen.h"

std::unique_ptr<Node> make_poker_screen(Globals& globals, const Record& pick) {
  return std::make_unique<PokerScreen>(globals, pick);
}

std::vector<Switch> poker_switches() {
  return {{"--sit", "sits down on opening; the hands come from a fixed seed"}};
}

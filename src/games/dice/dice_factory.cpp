// The screen the screen list builds for this game's scene, at the door picked,
// and the test switches it reads.
#include "device/screen_registry.h"
#include "games/dice/dice_screen.h"

std::unique_ptr<Node> make_dice_screen(Globals& globals, const Record& pick) {
  return std::make_unique<DiceScreen>(globals, pick);
}

std::vector<Switch> dice_switches() {
  return {{"--roll", "rolls once on opening, from a fixed seed"}};
}

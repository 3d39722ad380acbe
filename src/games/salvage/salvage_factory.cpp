// The screen the screen list builds for this game's scene, at the door picked,
// and the test switches it reads.
#include "device/screen_registry.h"
#include "games/salvage/salvage_screen.h"

std::unique_ptr<Node> make_salvage_screen(Globals& globals, const Record& pick) {
  return std::make_unique<SalvageScreen>(globals, pick);
}

std::vector<Switch> salvage_switches() {
  return {{"--tier=1", "starts with a box of the second tier open"}};
}

// The screen the screen list builds for this game's scene, at the door picked,
// and the test switches it reads.
#include "device/screen_registry.h"
#include "games/slots/slots_screen.h"

std::unique_ptr<Node> make_slots_screen(Globals& globals, const Record& pick) {
  return std::make_unique<SlotsScreen>(globals, pick);
}

std::vector<Switch> slots_switches() {
  return {{"--spin", "spins once on opening, from a fixed seed"}};
}

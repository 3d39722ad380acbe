// The screen the screen list builds for this game's scene, at the door picked,
// and the test switches it reads.
#include "device/screen_registry.h"
#include "games/claw/claw_screen.h"

std::unique_ptr<Node> make_claw_screen(Globals& globals, const Record& pick) {
  return std::make_unique<ClawScreen>(globals, pick);
}

std::vector<Switch> claw_switches() {
  return {{"--drop", "drops once on opening, from a fixed seed"}};
}

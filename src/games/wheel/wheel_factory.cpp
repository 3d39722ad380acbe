// The screen the screen list builds for this game's scene, at the door picked,
// and the test switches it reads.
#include "device/screen_registry.h"
#include "games/wheel/wheel_screen.h"

std::unique_ptr<Node> make_wheel_screen(Globals& globals, const Record& pick) {
  return std::make_unique<WheelScreen>(globals, pick);
}

std::vector<Switch> wheel_switches() {
  return {{"--spin", "spins once on opening, from a fixed seed"}};
}

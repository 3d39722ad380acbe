// The screen the screen list builds for this game's scene, at the door picked,
// and the test switches it reads.
#include "device/screen_registry.h"
#include "games/dozer/dozer_screen.h"

std::unique_ptr<Node> make_dozer_screen(Globals& globals, const Record& pick) {
  return std::make_unique<DozerScreen>(globals, pick);
}

std::vector<Switch> dozer_switches() {
  return {{"--nofx", "the shelf stands still: no strokes, no ticks"}};
}

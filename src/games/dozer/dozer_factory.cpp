// The screen the screen list builds for this game's scene, at the door picked.
#include "games/dozer/dozer_screen.h"

std::unique_ptr<Node> make_dozer_screen(Globals& globals, const Record& pick) {
  return std::make_unique<DozerScreen>(globals, pick);
}

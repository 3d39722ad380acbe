// The screen the screen list builds for this game's scene, at the door picked.
#include "games/salvage/salvage_screen.h"

std::unique_ptr<Node> make_salvage_screen(Globals& globals, const Record& pick) {
  return std::make_unique<SalvageScreen>(globals, pick);
}

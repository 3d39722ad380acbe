// The screen the screen list builds for this game's scene, at the door picked.
#include "games/slots/slots_screen.h"

std::unique_ptr<Node> make_slots_screen(Globals& globals, const Record& pick) {
  return std::make_unique<SlotsScreen>(globals, pick);
}

// The screen the screen list builds for this game's scene, at the door picked.
#include "games/claw/claw_screen.h"

std::unique_ptr<Node> make_claw_screen(Globals& globals, const Record& pick) {
  return std::make_unique<ClawScreen>(globals, pick);
}

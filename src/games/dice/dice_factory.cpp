// The screen the screen list builds for this game's scene, at the door picked.
#include "games/dice/dice_screen.h"

std::unique_ptr<Node> make_dice_screen(Globals& globals, const Record& pick) {
  return std::make_unique<DiceScreen>(globals, pick);
}

// The screen the screen list builds for this game's scene, at the door picked.
#include "games/poker/poker_screen.h"

std::unique_ptr<Node> make_poker_screen(Globals& globals, const Record& pick) {
  return std::make_unique<PokerScreen>(globals, pick);
}

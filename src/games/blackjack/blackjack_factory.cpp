// The screen the screen list builds for this game's scene, at the door picked.
#include "games/blackjack/blackjack_screen.h"

std::unique_ptr<Node> make_blackjack_screen(Globals& globals, const Record& pick) {
  return std::make_unique<BlackjackScreen>(globals, pick);
}

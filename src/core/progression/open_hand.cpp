#include "core/progression/open_hand.h"

#include "core/catalog/games.h"
#include "services/save.h"

int64_t OpenHand::glomb(const Record& slot) {
  if (!slot.is_object()) return 0;
  const std::string game = record::text_or(slot, "game", "");
  const auto state = slot.find("state");
  if (state == slot.end() || !state->is_object()) return 0;

  const GameInfo* info = Games::find(game);
  return info && info->hand_glomb ? info->hand_glomb(*state) : 0;
}

int64_t OpenHand::in_slot(const Save& save) {
  if (!save.data.is_object()) return 0;
  const auto slot = save.data.find("in_play");
  return slot == save.data.end() ? 0 : glomb(*slot);
}

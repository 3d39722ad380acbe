#include "core/progression/open_hand.h"

#include <algorithm>

#include "base/saturating.h"
#include "core/cards/blackjack.h"
#include "core/cards/holdem.h"
#include "core/machines/craps_state.h"
#include "services/save.h"

int64_t OpenHand::glomb(const Record& slot) {
  if (!slot.is_object()) return 0;
  const std::string game = record::text_or(slot, "game", "");
  const auto state = slot.find("state");
  if (state == slot.end() || !state->is_object()) return 0;

  if (game == "blackjack") {
    const auto round = Blackjack::from_dict(*state);
    return round ? std::max<int64_t>(0, round->staked()) : 0;
  }
  if (game == "poker") {
    const auto table = Holdem::from_dict(*state);
    if (!table || table->seats() == 0) return 0;
    // The player's seat is seat 0; while a hand is played its chips in the
    // pot are still the player's until the hand is decided.
    int64_t chips = table->stacks()[0];
    if (table->pot() > 0) chips = saturating_add(chips, table->contrib()[0]);
    return std::max<int64_t>(0, chips);
  }
  if (game == "dice") {
    const auto bet = CrapsState::from_dict(*state);
    return bet ? std::max<int64_t>(0, bet->pass) : 0;
  }
  return 0;
}

int64_t OpenHand::in_slot(const Save& save) {
  if (!save.data.is_object()) return 0;
  const auto slot = save.data.find("in_play");
  return slot == save.data.end() ? 0 : glomb(*slot);
}

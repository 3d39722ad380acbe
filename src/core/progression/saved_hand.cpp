#include "core/progression/saved_hand.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "base/saturating.h"
#include "core/catalog/games.h"
#include "core/catalog/in_play.h"
#include "core/progression/ledger.h"
#include "core/progression/open_hand.h"
#include "core/progression/unlocks.h"
#include "services/services.h"

namespace {

// The tiers of `game`'s doors, in the order of the rows.
std::vector<Record> door_tiers(std::string_view game) {
  std::vector<Record> tiers;
  auto rows = Unlocks::load();
  if (!rows.ok()) return tiers;
  for (const DoorRow& row : *rows.value) {
    for (const Record& door : row.doors) {
      if (record::text_or(door, "game", "") == game && door.contains("tier"))
        tiers.push_back(door["tier"]);
    }
  }
  return tiers;
}

// Whether the ledger counted the hand's stake when it was taken rather than
// when the hand ends (`GameInfo::books_stake_at_take`).
bool booked_at_take(std::string_view game) {
  const GameInfo* info = Games::find(game);
  return !info || info->books_stake_at_take;
}

}  // namespace

Record SavedHand::default_tier(std::string_view game) {
  const GameInfo* info = Games::find(game);
  return info && info->default_tier ? info->default_tier() : Record();
}

SavedHandVerdict SavedHand::check(const Save& save, std::string_view game, const Record& state,
                                  const Record* saved_tier, const Record& table_tier) {
  const GameInfo* info = Games::find(game);
  if (!info || !info->check_hand) {
    SavedHandVerdict v;
    v.damage = "this game keeps no open hand";
    return v;
  }
  const SavedHandInput in{state, saved_tier, table_tier, Ledger::entry(save, game).hands,
                          [game] { return door_tiers(game); }};
  return info->check_hand(in);
}

int64_t SavedHand::clear(Services& s, std::string_view game, int64_t stake) {
  const std::optional<int64_t> take = Ledger::take(s.save, game);
  const bool at_take = booked_at_take(game);
  int64_t back = 0;
  if (take) {
    back = stake > 0 ? std::min(stake, *take) : *take;
  } else if (at_take && stake > 0) {
    // A hand stored before takes were booked: never more than the game has
    // taken and not paid back over the life of the save.
    const LedgerEntry entry = Ledger::entry(s.save, game);
    back = std::min(stake, std::max<int64_t>(0, entry.in - entry.out));
  }
  s.save.commit([&] {
    if (!InPlay(s.save).clear(game)) {
      back = 0;  // not ours to clear, nor to pay back
      return;
    }
    Ledger::drop_take(s.save, game);
    if (back <= 0) return;
    s.bank.give(back);
    if (at_take) Ledger::add(s.save, game, 0, 0, back);
  });
  return back;
}

void SavedHand::book_take(Save& save, std::string_view game, int64_t stake, bool continues) {
  const int64_t holds = OpenHand::in_slot(save);
  const std::optional<int64_t> before = continues ? Ledger::take(save, game) : int64_t{0};
  // A hand stored by an older build booked nothing: what it holds is all
  // there is to go by.
  int64_t take = holds;
  if (before)
    take = std::min(saturating_add(*before, std::max<int64_t>(stake, 0)), std::max(*before, holds));
  Ledger::set_take(save, game, take);
}

void SavedHand::end_take(Save& save, std::string_view game) {
  Ledger::drop_take(save, game);
}

// The slot cabinet as the rest of the house knows it: its return is exact,
// summed over the real reel strips.
#include <array>

#include "core/common/game_info.h"
#include "core/common/kept_data.h"
#include "core/common/machine_info.h"
#include "core/common/round_text.h"
#include "core/machines/reels.h"
#include "services/rng.h"

namespace {

// A spin draws one stop a reel, left to right.
bool replay_spin(const Record& what, Rng& rng) {
  const MachineRules* m = kept_or_null<&MachineRules::load>();
  if (!m) return false;
  std::array<int64_t, 3> stops{};
  for (size_t i = 0; i < 3; ++i)
    stops[i] = rng.randi_range(0, static_cast<int64_t>(m->strips[i].size()) - 1);
  return what.at("stops").get<std::array<int64_t, 3>>() == stops;
}

}  // namespace

GameInfo slots_info() {
  GameInfo game = machine_info::exact_spin<Reels, &MachineRules::load>(
      "slots", "777", "Exact, from the real reel strips.");
  game.ledger_row = 2;
  game.round_summary = [](const Record& what) {
    return round_text::joined(what.value("symbols", Record()), " ");
  };
  game.replay = replay_spin;
  return game;
}

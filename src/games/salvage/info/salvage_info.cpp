// Salvage as the rest of the house knows it: the free game the yard opens
// for a broke player and once a day, so no return.
#include <algorithm>
#include <array>

#include "core/common/game_info.h"
#include "core/common/kept_data.h"
#include "core/common/round_text.h"
#include "core/machines/salvage.h"
#include "services/rng.h"

namespace {

// A box draws its first zone, and a new one after every hit.
bool replay_box(const Record& what, Rng& rng) {
  const SalvageRules* s = kept_or_null<&SalvageRules::load>();
  const auto tier_index = what.at("tier").get<size_t>();
  if (!s || tier_index >= s->tiers.size()) return false;
  const SalvageTier& tier = s->tiers[tier_index];
  const double width = std::clamp(tier.zone, 0.0, 1.0);
  auto zone = [&] {
    const double start = rng.randf() * (1.0 - width);
    return std::array<double, 2>{start, start + width};
  };
  std::array<double, 2> current = zone();
  for (const Record& tap : what.at("taps")) {
    if (tap.at("zone").get<std::array<double, 2>>() != current) return false;
    if (tap.at("result") == "hit") current = zone();
  }
  return true;
}

}  // namespace

GameInfo salvage_info() {
  GameInfo game;
  game.id = "salvage";
  game.glyph = "SV";
  game.free_play = true;
  game.ledger_row = 3;
  game.odds_line = [](Services&, const std::function<double()>&) -> std::string {
    return "Free. Costs nothing, only skill. Opens when you're broke, and once a day for free.";
  };
  game.replay = replay_box;
  game.round_summary = [](const Record& what) {
    const Record taps = what.value("taps", Record::array());
    const std::string last =
        taps.is_array() && !taps.empty() ? record::text_or(taps.back(), "result", "") : "";
    return record::text_or(what, "box", "box") + round_text::DOT + std::to_string(taps.size()) +
           " taps" + round_text::DOT + last;
  };
  return game;
}

// The money wheel as the rest of the house knows it: its return is exact,
// from its segments and their shares.
#include "core/common/game_info.h"
#include "core/common/kept_data.h"
#include "core/common/machine_info.h"
#include "core/common/round_text.h"
#include "core/machines/money_wheel.h"
#include "services/rng.h"

namespace {

// A spin draws one segment, and pays that segment's multiplier.
bool replay_spin(const Record& what, Rng& rng) {
  const WheelRules* w = kept_or_null<&WheelRules::load>();
  if (!w || w->segments.empty()) return false;
  const int64_t segment = rng.randi_range(0, static_cast<int64_t>(w->segments.size()) - 1);
  return what.at("segment").get<int64_t>() == segment &&
         what.at("multiplier").get<int64_t>() == w->segments[static_cast<size_t>(segment)];
}

}  // namespace

GameInfo wheel_info() {
  GameInfo game = machine_info::exact_spin<MoneyWheel, &WheelRules::load>(
      "wheel", "WH",
      "Exact, from the real wheel: every segment and its share is printed on the machine.");
  game.round_summary = [](const Record& what) {
    return "segment " + what.value("segment", Record()).dump() + round_text::DOT + "x" +
           what.value("multiplier", Record()).dump();
  };
  game.replay = replay_spin;
  return game;
}

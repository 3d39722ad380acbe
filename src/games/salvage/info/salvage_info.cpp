// Salvage as the rest of the house knows it: the free game the yard opens
// for a broke player and once a day, so no return.
#include "core/common/game_info.h"
#include "core/common/round_text.h"

GameInfo salvage_info() {
  GameInfo game;
  game.id = "salvage";
  game.glyph = "SV";
  game.free_play = true;
  game.ledger_row = 3;
  game.odds_line = [](Services&, const std::function<double()>&) -> std::string {
    return "Free. Costs nothing, only skill. Opens when you're broke, and once a day for free.";
  };
  game.round_summary = [](const Record& what) {
    const Record taps = what.value("taps", Record::array());
    const std::string last =
        taps.is_array() && !taps.empty() ? record::text_or(taps.back(), "result", "") : "";
    return record::text_or(what, "box", "box") + round_text::DOT + std::to_string(taps.size()) +
           " taps" + round_text::DOT + last;
  };
  return game;
}

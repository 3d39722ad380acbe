// The money wheel as the rest of the house knows it: its return is exact,
// from its segments and their shares.
#include <cstdio>

#include "core/common/game_info.h"
#include "core/common/odds_sources.h"
#include "core/common/round_text.h"
#include "core/machines/money_wheel.h"

GameInfo wheel_info() {
  GameInfo game;
  game.id = "wheel";
  game.glyph = "WH";
  game.rtp = [](Services&) { return MoneyWheel::rtp(odds_sources::required(WheelRules::load())); };
  game.odds_line = [](Services&, const std::function<double()>& rtp) -> std::string {
    const double r = rtp();
    if (r < 0) return "";
    char text[512];
    std::snprintf(text, sizeof text,
                  "Pays back %.1f%% of every bet over the long run. Exact, from the real wheel: "
                  "every segment and its share is printed on the machine.",
                  r * 100.0);
    return text;
  };
  game.round_summary = [](const Record& what) {
    return "segment " + what.value("segment", Record()).dump() + round_text::DOT + "x" +
           what.value("multiplier", Record()).dump();
  };
  return game;
}

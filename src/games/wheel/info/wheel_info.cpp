// The money wheel as the rest of the house knows it: its return is exact,
// from its segments and their shares.
#include <cstdio>

#include "core/common/game_info.h"
#include "core/common/odds_sources.h"
#include "core/common/round_text.h"
#include "core/machines/money_wheel.h"
#include "services/rng.h"

namespace {

ChunkResult play_wheel(const WheelRules& rules, uint64_t seed, int64_t rounds) {
  Rng rng(seed);
  MoneyWheel wheel(rules, rng);
  ChunkResult out;
  for (int64_t i = 0; i < rounds; ++i) out.tally.add_round(audit::BET, wheel.spin(audit::BET).win);
  return out;
}

}  // namespace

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
  game.audit = [](Services&, const AuditRun& run) {
    const WheelRules rules = odds_sources::required(WheelRules::load());
    return std::vector<AuditGame>{
        {"wheel", "wheel", run.stated, audit::ROUND_CHUNK,
         [rules](uint64_t seed, int64_t n) { return play_wheel(rules, seed, n); }}};
  };
  return game;
}

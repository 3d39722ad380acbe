// The slot cabinet as the rest of the house knows it: its return is exact,
// summed over the real reel strips.
#include <cstdio>

#include "core/common/game_info.h"
#include "core/common/odds_sources.h"
#include "core/common/round_text.h"
#include "core/machines/reels.h"
#include "services/rng.h"

namespace {

ChunkResult play_slots(const MachineRules& machine, uint64_t seed, int64_t rounds) {
  Rng rng(seed);
  Reels reels(machine, rng);
  ChunkResult out;
  for (int64_t i = 0; i < rounds; ++i) out.tally.add_round(audit::BET, reels.spin(audit::BET).win);
  return out;
}

}  // namespace

GameInfo slots_info() {
  GameInfo game;
  game.id = "slots";
  game.glyph = "777";
  game.ledger_row = 2;
  game.rtp = [](Services&) { return Reels::rtp(odds_sources::required(MachineRules::load())); };
  game.odds_line = [](Services&, const std::function<double()>& rtp) -> std::string {
    const double r = rtp();
    if (r < 0) return "";
    char text[512];
    std::snprintf(text, sizeof text,
                  "Pays back %.1f%% of every bet over the long run. Exact, from the real reel "
                  "strips.",
                  r * 100.0);
    return text;
  };
  game.round_summary = [](const Record& what) {
    return round_text::joined(what.value("symbols", Record()), " ");
  };
  game.audit = [](Services&, const AuditRun& run) {
    const MachineRules machine = odds_sources::required(MachineRules::load());
    return std::vector<AuditGame>{
        {"slots", "slots", run.stated, audit::ROUND_CHUNK,
         [machine](uint64_t seed, int64_t n) { return play_slots(machine, seed, n); }}};
  };
  return game;
}

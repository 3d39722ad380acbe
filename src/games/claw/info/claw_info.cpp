// The claw machine as the rest of the house knows it: a skill game, so no
// single return, but its line gives the return of an aimed grab and of a
// random one.
#include <cstdio>

#include "core/common/game_info.h"
#include "core/common/odds_sources.h"
#include "core/machines/claw.h"
#include "services/rng.h"

namespace {

// A tap at a random moment of the sweep: the moment is drawn, and the claw is
// wherever the machine's own sweep puts it then.
ChunkResult play_claw_random(const ClawRules& rules, uint64_t seed, int64_t rounds) {
  Rng rng(seed);
  Claw claw(rules, rng);
  ChunkResult out;
  const double sweep_seconds = 1.0 / claw.speed();
  for (int64_t i = 0; i < rounds; ++i) {
    const double x = claw.claw_x(rng.randf() * sweep_seconds);
    out.tally.add_round(audit::BET, claw.drop(x, audit::BET).payout);
  }
  return out;
}

// A tap at a random moment while the claw is over the centre zone of the best
// prize: the sweep's speed is steady, so anywhere in the zone alike.
ChunkResult play_claw_aimed(const ClawRules& rules, uint64_t seed, int64_t rounds) {
  Rng rng(seed);
  Claw claw(rules, rng);
  ChunkResult out;
  const double half_zone = claw.centre_frac() / (2.0 * static_cast<double>(claw.slots()));
  for (int64_t i = 0; i < rounds; ++i) {
    const double x = claw.slot_centre(claw.best_slot()) + (2.0 * rng.randf() - 1.0) * half_zone;
    out.tally.add_round(audit::BET, claw.drop(x, audit::BET).payout);
  }
  return out;
}

}  // namespace

GameInfo claw_info() {
  GameInfo game;
  game.id = "claw";
  game.glyph = "CL";
  game.odds_line = [](Services& services, const std::function<double()>&) -> std::string {
    // Laying out its prizes draws one shuffle.
    const Claw claw(odds_sources::required(ClawRules::load()), services.rng);
    char text[512];
    std::snprintf(text, sizeof text,
                  "Skill. Aim at the centre of the best prize and it pays back %.1f%%. Random "
                  "drops pay back %.1f%%. A centre grab holds %.1f%%, an edge grab %.1f%%.",
                  claw.rtp_skilled() * 100.0, claw.rtp_random() * 100.0, claw.centre_p() * 100.0,
                  claw.edge_p() * 100.0);
    return text;
  };
  game.round_summary = [](const Record& what) -> std::string {
    return record::bool_or(what, "held", false)
               ? "held  prize x" + what.value("value", Record()).dump()
               : "slipped";
  };
  // No single return, but the machine prints one for a random drop and one
  // for an aimed one: both are held to what is measured.
  game.audit = [](Services& services, const AuditRun&) {
    const ClawRules rules = odds_sources::required(ClawRules::load());
    const Claw claw(rules, services.rng);
    return std::vector<AuditGame>{
        {"claw-random", "claw", claw.rtp_random(), audit::ROUND_CHUNK,
         [rules](uint64_t seed, int64_t n) { return play_claw_random(rules, seed, n); }},
        {"claw-aimed", "claw", claw.rtp_skilled(), audit::ROUND_CHUNK,
         [rules](uint64_t seed, int64_t n) { return play_claw_aimed(rules, seed, n); }}};
  };
  return game;
}

// The claw machine as the rest of the house knows it: a skill game, so no
// single return, but its line gives the return of an aimed grab and of a
// random one.
#include <cstdio>
#include <vector>

#include "core/common/game_info.h"
#include "core/common/kept_data.h"
#include "core/common/machine_info.h"
#include "core/common/odds_sources.h"
#include "core/machines/claw.h"
#include "services/rng.h"

namespace {

// A tap at a random moment of the sweep: the moment is drawn, and the claw is
// wherever the machine's own sweep puts it then.
void drop_at_random(Claw& claw, Rng& rng, ReturnTally& tally) {
  const double sweep_seconds = 1.0 / claw.speed();
  const double x = claw.claw_x(rng.randf() * sweep_seconds);
  tally.add_round(audit::BET, claw.drop(x, audit::BET).payout);
}

// A tap at a random moment while the claw is over the centre zone of the best
// prize: the sweep's speed is steady, so anywhere in the zone alike.
void drop_aimed(Claw& claw, Rng& rng, ReturnTally& tally) {
  const double half_zone = claw.centre_frac() / (2.0 * static_cast<double>(claw.slots()));
  const double x = claw.slot_centre(claw.best_slot()) + (2.0 * rng.randf() - 1.0) * half_zone;
  tally.add_round(audit::BET, claw.drop(x, audit::BET).payout);
}

// A drop draws whether the grip holds; a held prize draws the shuffle of the
// prizes left, a slip draws how far the prize slid.
bool replay_drop(const Record& what, Rng& rng) {
  const ClawRules* c = kept_or_null<&ClawRules::load>();
  if (!c) return false;
  const double grip = what.at("grip").get<double>();
  if (grip != c->centre_p && grip != c->edge_p) return false;
  const bool held = rng.randf() < grip;
  if (what.at("held").get<bool>() != held) return false;
  const auto before = what.at("before").get<std::vector<int64_t>>();
  if (held) return what.at("after").get<std::vector<int64_t>>() == rng.shuffle(before);
  const double slip = c->slip_lo + (c->slip_hi - c->slip_lo) * rng.randf();
  return what.at("slip").get<double>() == slip;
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
  game.replay = replay_drop;
  // No single return, but the machine prints one for a random drop and one
  // for an aimed one: both are held to what is measured.
  game.audit = [](Services& services, const AuditRun&) {
    const ClawRules rules = odds_sources::required(ClawRules::load());
    const Claw claw(rules, services.rng);
    return std::vector<AuditGame>{
        machine_info::audit_line<Claw>("claw-random", "claw", claw.rtp_random(), rules,
                                       drop_at_random),
        machine_info::audit_line<Claw>("claw-aimed", "claw", claw.rtp_skilled(), rules,
                                       drop_aimed)};
  };
  return game;
}

// The claw machine as the rest of the house knows it: a skill game, so no
// single return, but its line gives the return of an aimed grab and of a
// random one.
#include <cstdio>

#include "core/common/game_info.h"
#include "core/common/odds_sources.h"
#include "core/machines/claw.h"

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
  return game;
}

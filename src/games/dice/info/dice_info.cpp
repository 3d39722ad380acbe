// Craps as the rest of the house knows it: the pass line's return is the
// game's, but a player mixes it with the field bet, so the ledger weighs no
// luck against it; an open point keeps the pass bet in the in-play slot.
#include <algorithm>
#include <cstdio>

#include "core/common/game_info.h"
#include "core/common/odds_sources.h"
#include "core/common/round_text.h"
#include "core/machines/craps.h"
#include "core/machines/craps_state.h"
#include "services/rng.h"

namespace {

// A round is one pass bet, from the come-out roll that places it to the roll
// that decides it. Every roll decides with a chance of at least 1 in 6 (a
// seven), so the loop ends.
ChunkResult play_pass(const DiceRules& rules, uint64_t seed, int64_t rounds) {
  Rng rng(seed);
  Craps craps(rules, rng);
  ChunkResult out;
  for (int64_t i = 0; i < rounds; ++i) {
    CrapsState state = Craps::fresh();
    for (;;) {
      const RollResult roll = craps.roll(state, audit::BET, 0);
      if (roll.resolved) {
        out.tally.add_round(roll.pass_stake, roll.pass_return);
        break;
      }
      state = roll.state;
    }
  }
  return out;
}

// A round is one roll with a field bet alone.
ChunkResult play_field(const DiceRules& rules, uint64_t seed, int64_t rounds) {
  Rng rng(seed);
  Craps craps(rules, rng);
  ChunkResult out;
  for (int64_t i = 0; i < rounds; ++i) {
    out.tally.add_round(audit::BET, craps.roll(Craps::fresh(), 0, audit::BET).field_return);
  }
  return out;
}

}  // namespace

GameInfo dice_info() {
  GameInfo game;
  game.id = "dice";
  game.glyph = "D6";
  game.luck = false;
  game.hand_glomb = [](const Record& state) -> int64_t {
    const auto bet = CrapsState::from_dict(state);
    return bet ? std::max<int64_t>(0, bet->pass) : 0;
  };
  game.rtp = [](Services& services) {
    return Craps(odds_sources::required(DiceRules::load()), services.rng).pass_rtp();
  };
  game.odds_line = [](Services& services, const std::function<double()>&) -> std::string {
    const Craps craps(odds_sources::required(DiceRules::load()), services.rng);
    const double pass = craps.pass_rtp();
    char text[512];
    std::snprintf(text, sizeof text,
                  "Real craps. The pass line pays back %.2f%% (edge %.2f%%). The field bet pays "
                  "back %.2f%%.",
                  pass * 100.0, (1.0 - pass) * 100.0, craps.field_rtp() * 100.0);
    return text;
  };
  game.round_summary = [](const Record& what) {
    return "dice " + round_text::joined(what.value("dice", Record()), " + ") + round_text::DOT +
           "pass " + record::text_or(what, "pass", "");
  };
  // The pass line is the game's stated return; the field bet states its own.
  game.audit = [](Services& services, const AuditRun& run) {
    const DiceRules rules = odds_sources::required(DiceRules::load());
    const double field = Craps(rules, services.rng).field_rtp();
    return std::vector<AuditGame>{
        {"dice-pass", "dice", run.stated, audit::ROUND_CHUNK,
         [rules](uint64_t seed, int64_t n) { return play_pass(rules, seed, n); }},
        {"dice-field", "dice", field, audit::ROUND_CHUNK,
         [rules](uint64_t seed, int64_t n) { return play_field(rules, seed, n); }}};
  };
  return game;
}

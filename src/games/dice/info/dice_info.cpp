// Craps as the rest of the house knows it: the pass line's return is the
// game's, but a player mixes it with the field bet, so the ledger weighs no
// luck against it; an open point keeps the pass bet in the in-play slot.
#include <algorithm>
#include <array>
#include <cstdio>

#include "core/common/game_info.h"
#include "core/common/machine_info.h"
#include "core/common/odds_sources.h"
#include "core/common/round_text.h"
#include "core/machines/craps.h"
#include "core/machines/craps_state.h"
#include "games/dice/info/dice_saved_hand.h"
#include "services/rng.h"

namespace {

// A round is one pass bet, from the come-out roll that places it to the roll
// that decides it. Every roll decides with a chance of at least 1 in 6 (a
// seven), so the loop ends.
void play_pass(Craps& craps, Rng&, ReturnTally& tally) {
  CrapsState state = Craps::fresh();
  for (;;) {
    const RollResult roll = craps.roll(state, audit::BET, 0);
    if (roll.resolved) {
      tally.add_round(roll.pass_stake, roll.pass_return);
      return;
    }
    state = roll.state;
  }
}

// A round is one roll with a field bet alone.
void play_field(Craps& craps, Rng&, ReturnTally& tally) {
  tally.add_round(audit::BET, craps.roll(Craps::fresh(), 0, audit::BET).field_return);
}

// A roll draws the first die, then the second.
bool replay_roll(const Record& what, Rng& rng) {
  const int64_t first = rng.randi_range(1, 6);
  const int64_t second = rng.randi_range(1, 6);
  return what.at("dice").get<std::array<int64_t, 2>>() == std::array<int64_t, 2>{first, second};
}

// Loads a saved point and stores it again; it loads as a hand played on only
// while a pass bet rides on a point.
bool play_saved_point(const Record& saved) {
  const auto state = CrapsState::from_dict(saved);
  if (!state) return false;
  (void)CrapsState::from_dict(state->to_dict());
  return state->phase == CrapsPhase::point && state->pass >= 1;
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
  game.default_tier = dice_saved_hand::default_tier;
  game.check_hand = dice_saved_hand::check;
  game.play_saved_state = play_saved_point;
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
  game.replay = replay_roll;
  // The pass line is the game's stated return; the field bet states its own.
  game.audit = [](Services& services, const AuditRun& run) {
    const DiceRules rules = odds_sources::required(DiceRules::load());
    const double field = Craps(rules, services.rng).field_rtp();
    return std::vector<AuditGame>{
        machine_info::audit_line<Craps>("dice-pass", "dice", run.stated, rules, play_pass),
        machine_info::audit_line<Craps>("dice-field", "dice", field, rules, play_field)};
  };
  return game;
}

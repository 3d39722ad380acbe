#pragma once
// The dice game: the pass line, decided over one or more rolls, and the field,
// decided by one roll. The bet in progress is a CrapsState the caller holds.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/machines/craps_state.h"
#include "services/data_files.h"
#include "services/record.h"
#include "services/rng.h"

/// The dice rules record of dice.json, checked and typed.
struct DiceRules {
  static constexpr const char* FILE = "dice.json";

  std::string name;
  std::vector<int64_t> bets;
  /// Come-out totals that win the pass line (tested first) and that lose it.
  std::vector<int64_t> natural;
  std::vector<int64_t> craps;
  /// Winnings per unit of pass stake: a win returns stake x (1 + pays).
  int64_t pays = 0;
  /// Field: total -> winnings per unit of field stake; unlisted totals lose.
  std::map<int64_t, int64_t> field_win;

  /// The totals a come-out roll can make the point (neither natural nor
  /// craps), lowest first.
  std::vector<int64_t> point_numbers() const;

  /// Checks every key the dice game uses; a problem names the file and the key.
  static DataResult<DiceRules> parse(const Record& rules);
  /// Reads and parses dice.json from the data folder.
  static DataResult<DiceRules> load();
};

/// How a roll left the pass bet.
enum class PassResult { win, lose, point, hold };

/// "win", "lose", "point" or "hold".
const char* pass_result_text(PassResult result);

/// The outcome of one roll.
struct RollResult {
  /// The state after the roll; fresh (but for the dice) once the bet is decided.
  CrapsState state;
  std::array<int64_t, 2> dice{0, 0};
  int64_t total = 0;
  PassResult pass_result = PassResult::hold;
  /// The pass stake of this bet, read before any reset.
  int64_t pass_stake = 0;
  bool came_out = false;
  /// Paid back on a pass win, the stake included; 0 otherwise.
  int64_t pass_return = 0;
  /// Field stake x field_mult(total); 0 without a field stake.
  int64_t field_return = 0;
  /// The pass bet was decided (won or lost).
  bool resolved = false;

  /// The result as a plain record with the state as a sub-record.
  Record to_dict() const;
};

class Craps {
 public:
  /// A table over `rules` rolling its dice with `rng`.
  Craps(DiceRules rules, Rng& rng);

  /// The state before any bet.
  static CrapsState fresh() { return CrapsState{}; }
  /// How many of the 36 ordered outcomes of two dice give `total`.
  static int64_t ways(int64_t total);

  /// Two dice from 1 to 6, the first drawn first.
  std::array<int64_t, 2> roll_dice();
  /// Rolls the dice and steps the state with them.
  RollResult roll(const CrapsState& state, int64_t bet, int64_t field_stake);
  /// The result of the given dice; `state` itself is left unchanged. `bet`
  /// places the pass stake on a come-out roll and is ignored on a point.
  RollResult step(const CrapsState& state, const std::array<int64_t, 2>& dice, int64_t bet,
                  int64_t field_stake) const;

  /// Return per unit of field stake on `total`: 1 + winnings when listed, else 0.
  int64_t field_mult(int64_t total) const;
  /// The chance that a pass bet placed on a come-out roll is eventually won.
  double pass_win_probability() const;
  /// The exact return per unit of pass stake.
  double pass_rtp() const;
  /// The exact return per unit of field stake.
  double field_rtp() const;

  const DiceRules& rules() const { return _rules; }

 private:
  DiceRules _rules;
  Rng* _rng;
};

#pragma once
// The stakes of a door (its tier) in the three forms the games take them,
// and whether a tier read from the data or from a save is one of them.
#include "services/record.h"

/// Which of the three stake forms a game's tier takes.
enum class TierForm {
  range,   ///< `min`, `max`, `chips`: blackjack
  bets,    ///< `bets`: slots, wheel, dice, claw, dozer
  buy_in,  ///< `buy_in`, `bb`: poker
};

/// Whether `tier` has the keys of `form` with sensible values: whole
/// numbers, at least one bet or chip, every stake above 0, `min` <= `max`.
bool tier_fits(const Record& tier, TierForm form);

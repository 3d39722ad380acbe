#pragma once
// A game's check of its open hand as it comes back from the save: what the
// check is given (the record, its stakes and what the save and the doors
// know of the game) and what it finds. Each game that keeps a hand gives its
// own check (`GameInfo::check_hand`); `SavedHand::check` gathers the input.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "services/record.h"

/// What `SavedHand::check` found.
struct SavedHandVerdict {
  /// Why the hand cannot be resumed ("not four seats"); empty when it can.
  std::string damage;
  /// The stakes to play it on: the tier saved with it, or the table's own
  /// without one (a poker table: the tier whose big blind is its own).
  Record tier;
  /// The stake the record itself shows, within its tier's limits (a
  /// blackjack round's bets, a poker sit's buy-in, a pass bet of the tier);
  /// 0 when it shows none that could have been staked.
  int64_t stake = 0;

  bool resumable() const { return damage.empty(); }
};

/// What a game's check of a saved hand is given.
struct SavedHandInput {
  /// The hand's saved state.
  const Record& state;
  /// The tier stored beside it; nullptr when none was.
  const Record* saved_tier = nullptr;
  /// The tier the table plays at without a saved one (the door picked, or
  /// the game's own).
  const Record& table_tier;
  /// The hands the save's ledger has dealt at the game (a table's chips are
  /// held to its buy-ins and the top-ups since).
  int64_t hands_dealt = 0;
  /// The tiers of the game's doors, read on demand (a table saved without
  /// its tier is matched against them).
  std::function<std::vector<Record>()> door_tiers;
};

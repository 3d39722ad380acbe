#pragma once
// The honest account: per game, the hands played, the glomb put in and the
// glomb paid out, for the life of the save. Game screens add to it inside
// the batch that moves the stake and the win through the bank.
#include <cstdint>
#include <optional>
#include <string_view>

#include "services/save.h"

/// One game's totals.
struct LedgerEntry {
  int64_t hands = 0;
  int64_t in = 0;
  int64_t out = 0;
  /// Glomb of expected return given up by choices worth less than the best
  /// one (blackjack with its hint); an expectation, so not whole.
  double play_cost = 0.0;
  /// What the game paid back less what it took.
  int64_t net() const { return out - in; }
};

class Ledger {
 public:
  /// The game's totals; all zero when it has no entry (damaged values read as 0).
  static LedgerEntry entry(const Save& save, std::string_view game);
  /// The totals held by one entry record; a missing or damaged value reads as 0.
  static LedgerEntry read(const Record& entry);
  /// Adds to the game's entry (created, or repaired, first) and asks the save
  /// to write, which inside a batch waits for the batch's end.
  static void add(Save& save, std::string_view game, int64_t hands, int64_t in, int64_t out);
  /// What the game's open hand has taken from the bank and not paid back, as
  /// booked when the hand was stored (see SavedHand); empty with no hand
  /// open, or one that was stored by an older build, which booked none.
  static std::optional<int64_t> take(const Save& save, std::string_view game);
  /// Books the open hand's take (at least 0) and asks the save to write.
  static void set_take(Save& save, std::string_view game, int64_t glomb);
  /// Drops the take once the hand is over (asking for a write when there was one).
  static void drop_take(Save& save, std::string_view game);
  /// Adds `glomb` (above 0) to the game's play cost and asks the save to write.
  static void add_play_cost(Save& save, std::string_view game, double glomb);
};

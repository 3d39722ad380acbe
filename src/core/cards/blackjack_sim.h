#pragma once
// Measures the long-run return of the blackjack rules by playing the real
// round class with the basic strategy, many rounds on many threads. Each
// thread plays its own seeded stream and the sums are whole numbers, so the
// same seed, round count and thread count always give the same figure.
#include <cstdint>

#include "core/cards/blackjack_rules.h"
#include "core/common/return_tally.h"

/// The sums of played rounds (stake and payout per round in glomb: every
/// first bet, double and split, and every payout with its stake), and the
/// player hands they held (splits make more).
struct BlackjackSimTotals : ReturnTally {
  int64_t hands = 0;

  void add(const BlackjackSimTotals& other);
  bool operator==(const BlackjackSimTotals&) const = default;
};

class BlackjackSim {
 public:
  /// The bet of every simulated round: even, so a natural pays exactly 3:2.
  static constexpr int64_t BET = 10;

  /// Plays `rounds` rounds from a fresh shoe with a generator seeded `seed`.
  static BlackjackSimTotals play(const BlackjackRules& rules, uint64_t seed, int64_t rounds);

  /// Plays `rounds` rounds split over `threads` streams (at least one), each
  /// seeded from `seed` and its index, and returns the merged sums.
  static BlackjackSimTotals play_parallel(const BlackjackRules& rules, uint64_t seed,
                                          int64_t rounds, int threads);

  /// The seed of stream `index` of a run seeded `seed`.
  static uint64_t stream_seed(uint64_t seed, int index);
};

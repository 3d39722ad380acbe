#pragma once
// Measures the long-run return of the blackjack rules by playing the real
// round class with the basic strategy, many rounds on many threads. Each
// thread plays its own seeded stream and the sums are whole numbers, so the
// same seed, round count and thread count always give the same figure.
#include <cstdint>

#include "core/blackjack_rules.h"

/// Whole-number sums over played rounds (stake and payout per round in glomb).
struct BlackjackSimTotals {
  int64_t rounds = 0;
  int64_t staked = 0;     ///< every stake: first bets, doubles, splits
  int64_t paid = 0;       ///< every payout, stakes included
  int64_t staked_sq = 0;  ///< sum of squared stakes per round
  int64_t paid_sq = 0;    ///< sum of squared payouts per round
  int64_t cross = 0;      ///< sum of stake * payout per round
  int64_t hands = 0;      ///< player hands played (splits make more)

  void add(const BlackjackSimTotals& other);
  bool operator==(const BlackjackSimTotals&) const = default;

  /// Paid per unit staked (0 when nothing was staked).
  double rtp() const;
  /// The standard error of `rtp` (a ratio of means, by the delta method).
  double standard_error() const;
  /// Half the width of the 95 % interval around `rtp`.
  double half_width_95() const { return 1.959964 * standard_error(); }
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

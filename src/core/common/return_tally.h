#pragma once
// Sums over played rounds, from which a return and its interval follow. A
// round is whatever is measured as one sample: a blackjack round with its
// doubles and splits, a spin, a pass bet from its come-out to its decision,
// a drop, or a batch of dozer drops. The stakes
// and payouts are whole glomb; the squares are kept in long double, which
// holds them exactly far beyond any run the tool makes.
#include <cstdint>

struct ReturnTally {
  int64_t rounds = 0;
  int64_t staked = 0;
  int64_t paid = 0;
  long double staked_sq = 0;  ///< sum over rounds of stake squared
  long double paid_sq = 0;    ///< sum over rounds of payout squared
  long double cross = 0;      ///< sum over rounds of stake x payout

  /// Counts one round that staked `stake` and paid back `payout`.
  void add_round(int64_t stake, int64_t payout);
  /// Adds the sums of another tally (merged in a fixed order, so the long
  /// double sums come out the same however the rounds were shared out).
  void add(const ReturnTally& other);

  /// Paid back per unit staked; 0 when nothing was staked.
  double rtp() const;
  /// The standard error of `rtp`: a ratio of two means, by the delta method,
  /// so rounds of unequal stakes (doubles, splits, dozer batches) weigh by
  /// their stake.
  double standard_error() const;
  /// Half the width of the 95 % interval around `rtp`.
  double half_width_95() const { return 1.959964 * standard_error(); }

  bool operator==(const ReturnTally&) const = default;
};

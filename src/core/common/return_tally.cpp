#include "core/common/return_tally.h"

#include <cmath>

void ReturnTally::add_round(int64_t stake, int64_t payout) {
  const auto s = static_cast<long double>(stake);
  const auto p = static_cast<long double>(payout);
  rounds += 1;
  staked += stake;
  paid += payout;
  staked_sq += s * s;
  paid_sq += p * p;
  cross += s * p;
}

void ReturnTally::add(const ReturnTally& o) {
  rounds += o.rounds;
  staked += o.staked;
  paid += o.paid;
  staked_sq += o.staked_sq;
  paid_sq += o.paid_sq;
  cross += o.cross;
}

double ReturnTally::rtp() const {
  return staked > 0 ? static_cast<double>(paid) / static_cast<double>(staked) : 0.0;
}

double ReturnTally::standard_error() const {
  if (rounds < 2 || staked <= 0) return 0.0;
  // r = mean(paid) / mean(stake); its variance is that of (paid - r x stake)
  // per round, divided by the rounds and by the squared mean stake. n - 1
  // rather than n: a short dozer run has only a few dozen batches.
  const auto n = static_cast<long double>(rounds);
  const long double r = static_cast<long double>(paid) / static_cast<long double>(staked);
  const long double spread = paid_sq - 2 * r * cross + r * r * staked_sq;
  const long double var = spread / (n - 1);
  const long double mean_stake = static_cast<long double>(staked) / n;
  if (var <= 0) return 0.0;
  return static_cast<double>(std::sqrt(var / n) / mean_stake);
}

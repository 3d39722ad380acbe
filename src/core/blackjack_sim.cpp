#include "core/blackjack_sim.h"

#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "core/basic_strategy.h"
#include "core/blackjack.h"
#include "services/rng.h"

void BlackjackSimTotals::add(const BlackjackSimTotals& o) {
  rounds += o.rounds;
  staked += o.staked;
  paid += o.paid;
  staked_sq += o.staked_sq;
  paid_sq += o.paid_sq;
  cross += o.cross;
  hands += o.hands;
}

double BlackjackSimTotals::rtp() const {
  return staked > 0 ? static_cast<double>(paid) / static_cast<double>(staked) : 0.0;
}

double BlackjackSimTotals::standard_error() const {
  if (rounds < 2 || staked <= 0) return 0.0;
  // r = mean(paid) / mean(staked); its variance is that of (paid - r*staked)
  // per round, divided by rounds and by the squared mean stake.
  const long double n = static_cast<long double>(rounds);
  const long double r = static_cast<long double>(paid) / static_cast<long double>(staked);
  const long double var =
      (static_cast<long double>(paid_sq) - 2 * r * cross + r * r * staked_sq) / n;
  const long double mean_stake = static_cast<long double>(staked) / n;
  if (var <= 0) return 0.0;
  return static_cast<double>(std::sqrt(var / n) / mean_stake);
}

uint64_t BlackjackSim::stream_seed(uint64_t seed, int index) {
  // splitmix64 of the pair, so neighbouring indexes give unrelated streams.
  uint64_t z = seed + 0x9E3779B97F4A7C15ull * (static_cast<uint64_t>(index) + 1);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

BlackjackSimTotals BlackjackSim::play(const BlackjackRules& rules, uint64_t seed, int64_t rounds) {
  // A private copy of the rules per stream: rounds share it through a shared
  // pointer, and one pointer shared by every thread would make its reference
  // count a point of contention.
  const BlackjackRulesPtr own = std::make_shared<const BlackjackRules>(rules);
  const BasicStrategy strategy(*own);
  Rng rng(seed);
  std::vector<int> shoe;
  BlackjackSimTotals t;
  for (int64_t i = 0; i < rounds; ++i) {
    Blackjack round(own);
    round.start(BET, std::move(shoe), rng);
    while (round.state() == BlackjackState::insurance || round.state() == BlackjackState::player) {
      round.act(strategy.choose(round));
    }
    const int64_t s = round.staked();
    const int64_t p = round.payout();
    t.rounds += 1;
    t.staked += s;
    t.paid += p;
    t.staked_sq += s * s;
    t.paid_sq += p * p;
    t.cross += s * p;
    t.hands += static_cast<int64_t>(round.hands().size());
    shoe = round.take_shoe();
  }
  return t;
}

BlackjackSimTotals BlackjackSim::play_parallel(const BlackjackRules& rules, uint64_t seed,
                                               int64_t rounds, int threads) {
  if (threads < 1) threads = 1;
  std::vector<BlackjackSimTotals> parts(static_cast<size_t>(threads));
  std::vector<std::thread> workers;
  for (int k = 0; k < threads; ++k) {
    const int64_t share = rounds / threads + (k < rounds % threads ? 1 : 0);
    workers.emplace_back([&, k, share] {
      parts[static_cast<size_t>(k)] = play(rules, stream_seed(seed, k), share);
    });
  }
  for (std::thread& w : workers) w.join();
  BlackjackSimTotals total;
  for (const BlackjackSimTotals& part : parts) total.add(part);
  return total;
}

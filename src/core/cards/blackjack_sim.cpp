#include "core/cards/blackjack_sim.h"

#include <memory>
#include <thread>
#include <vector>

#include "core/cards/basic_strategy.h"
#include "core/cards/blackjack.h"
#include "services/rng.h"

void BlackjackSimTotals::add(const BlackjackSimTotals& o) {
  ReturnTally::add(o);
  hands += o.hands;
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
  BlackjackSimTotals t;
  Blackjack round(own);  // dealt again and again: no allocation per round
  for (int64_t i = 0; i < rounds; ++i) {
    round.start(BET, round.take_shoe(), rng);
    while (round.state() == BlackjackState::insurance || round.state() == BlackjackState::player) {
      round.act(strategy.choose(round));
    }
    t.add_round(round.staked(), round.payout());
    t.hands += static_cast<int64_t>(round.hands().size());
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

// Blackjack speed: whole rounds as the odds simulator plays them (deal, the
// basic strategy's choices, the dealer, settlement), and the deal alone.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/cards/basic_strategy.h"
#include "core/cards/blackjack.h"
#include "core/cards/deck.h"
#include "services/rng.h"

namespace {

BlackjackRulesPtr shipped_rules() {
  static const BlackjackRulesPtr rules = [] {
    auto loaded = BlackjackRules::load();
    if (!loaded.ok()) data_files::fail(loaded.error);
    return *loaded.value;
  }();
  return rules;
}

void BM_BlackjackRound(benchmark::State& state) {
  const BlackjackRulesPtr rules = shipped_rules();
  const BasicStrategy strategy(*rules);
  Rng rng(1);
  std::vector<int> shoe;
  int64_t paid = 0;
  for (auto _ : state) {
    Blackjack round(rules);
    round.start(10, std::move(shoe), rng);
    while (round.state() == BlackjackState::insurance || round.state() == BlackjackState::player) {
      round.act(strategy.choose(round));
    }
    paid += round.payout();
    shoe = round.take_shoe();
  }
  benchmark::DoNotOptimize(paid);
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("items = rounds");
}
BENCHMARK(BM_BlackjackRound);

void BM_BlackjackDeal(benchmark::State& state) {
  const BlackjackRulesPtr rules = shipped_rules();
  Rng rng(1);
  std::vector<int> shoe;
  for (auto _ : state) {
    Blackjack round(rules);
    round.start(10, std::move(shoe), rng);
    benchmark::DoNotOptimize(round.allowed());
    shoe = round.take_shoe();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BlackjackDeal);

void BM_NewSixDeckShoe(benchmark::State& state) {
  Rng rng(1);
  for (auto _ : state) benchmark::DoNotOptimize(Deck::new_shoe(6, rng));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NewSixDeckShoe);

}  // namespace

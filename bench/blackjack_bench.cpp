// Blackjack speed: whole rounds as the odds simulator plays them (deal, the
// basic strategy's choices, the dealer, settlement), and the deal alone.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "core/cards/basic_strategy.h"
#include "core/cards/blackjack.h"
#include "core/cards/deck.h"
#include "services/rng.h"

// Every allocation of the program is counted, so a benchmark can say how
// many its loop makes.
namespace {
std::atomic<int64_t> allocations{0};
}  // namespace

// Kept out of line: inlined, the compiler sees a pointer from `new` reach
// `free` and warns of a mismatch that the replacement pair does not have.
[[gnu::noinline]] void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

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
  int64_t paid = 0;
  Blackjack round(rules);           // dealt again and again, as the simulator does
  for (int i = 0; i < 1000; ++i) {  // let the buffers grow to a round's needs
    round.start(10, round.take_shoe(), rng);
    while (round.state() == BlackjackState::insurance || round.state() == BlackjackState::player)
      round.act(strategy.choose(round));
  }
  const int64_t allocations_before = allocations.load();
  for (auto _ : state) {
    round.start(10, round.take_shoe(), rng);
    while (round.state() == BlackjackState::insurance || round.state() == BlackjackState::player) {
      round.act(strategy.choose(round));
    }
    paid += round.payout();
  }
  benchmark::DoNotOptimize(paid);
  state.counters["allocations_per_round"] =
      static_cast<double>(allocations.load() - allocations_before) /
      static_cast<double>(state.iterations());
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

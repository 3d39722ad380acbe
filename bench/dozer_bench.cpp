// How fast the coin pusher shelf runs. The screen needs 15 ticks a second
// (at most 4 in one frame); the figures here show the headroom over that on
// a slow device, and how long a measurement of the return takes.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "core/machines/dozer.h"

namespace {

DozerRules shipped() {
  const DataResult<DozerRules> loaded = DozerRules::load();
  if (!loaded.ok()) data_files::fail(loaded.error);
  return *loaded.value;
}

// The shelf after a long session: as many tokens as play leaves on it.
Record played_in(const DozerRules& rules, Rng& rng) {
  Dozer shelf(rules, rng);
  shelf.stock(rules.start_coins, rules.start_value);
  for (int i = 0; i < 40000; ++i) {
    if (shelf.ready_to_drop()) shelf.drop(rng.randi_range(0, shelf.lanes() - 1), 1);
    shelf.tick();
  }
  return shelf.export_state();
}

// Played in, then topped up to the cap with tokens just in front of the
// pusher at the back of its stroke, so that every forward tick touches one
// and settles the whole of a full shelf: worse than play ever gets.
Record crowded(const DozerRules& rules, Rng& rng) {
  Record state = played_in(rules, rng);
  for (int i = 0; static_cast<int64_t>(state["c"].size()) < rules.cap; ++i) {
    const double x = rules.r + static_cast<double>(i % 9) * (rules.w - 2.0 * rules.r) / 8.0;
    state["c"].push_back(Record::array({x, rules.push_min + rules.r + 0.5, 1, 0}));
  }
  state["t"] = 0;
  return state;
}

// Ticks of a shelf in play: drops whenever one is taken, as a player would.
void BM_TickInPlay(benchmark::State& state) {
  const DozerRules rules = shipped();
  Rng rng(1);
  Dozer shelf(rules, rng);
  shelf.import_state(played_in(rules, rng));
  for (auto _ : state) {
    if (shelf.ready_to_drop()) shelf.drop(rng.randi_range(0, shelf.lanes() - 1), 1);
    benchmark::DoNotOptimize(shelf.tick());
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["tokens"] = static_cast<double>(shelf.count());
}
BENCHMARK(BM_TickInPlay);

// One stroke (2k ticks) of a shelf at its cap, restarted from the same
// crowded state each time; the restart is counted in, so this errs slow.
void BM_StrokeAtCap(benchmark::State& state) {
  const DozerRules rules = shipped();
  Rng rng(1);
  const Record start = crowded(rules, rng);
  Dozer shelf(rules, rng);
  for (auto _ : state) {
    shelf.import_state(start);
    for (int64_t i = 0; i < 2 * rules.k; ++i) benchmark::DoNotOptimize(shelf.tick());
  }
  state.SetItemsProcessed(state.iterations() * 2 * rules.k);
  state.counters["tokens"] = static_cast<double>(rules.cap);
}
BENCHMARK(BM_StrokeAtCap);

// Drops of a measurement run, the figure behind measured_rtp.
void BM_MeasureDrops(benchmark::State& state) {
  const DozerRules rules = shipped();
  Rng rng(1);
  uint64_t seed = 1;
  for (auto _ : state) benchmark::DoNotOptimize(Dozer::measure(rules, 2000, seed++, rng));
  state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_MeasureDrops)->Unit(benchmark::kMillisecond);

}  // namespace

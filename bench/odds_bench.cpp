// The house odds' warm-up, step by step. The main menu runs one step a frame
// after it is shown, so no step may take a frame's share on a slow phone:
// each should stay under 4 ms. Every figure is computed once per run, so each
// iteration starts from empty caches; a line's step finds its game's return
// already worked out, as it does in the menu (the step before it), and only
// the step itself is counted.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_folder.h"
#include "core/catalog/games.h"
#include "core/progression/odds.h"

namespace {

void BM_OddsWarmStep(benchmark::State& state) {
  const int step = static_cast<int>(state.range(0));
  const std::string_view game = Games::all()[static_cast<size_t>(step / 2)].id;
  state.SetLabel(std::string(game) + (step % 2 == 0 ? " return" : " line"));

  BenchFolder folder("glomb_odds");
  Services services(folder.path(), {});
  services.start();
  for (auto _ : state) {
    services.odds = {};
    if (step % 2 == 1) Odds::warm_step(services, step - 1);
    const auto start = std::chrono::steady_clock::now();
    Odds::warm_step(services, step);
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(spent.count());
  }
}
BENCHMARK(BM_OddsWarmStep)
    ->DenseRange(0, Odds::warm_steps() - 1)
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

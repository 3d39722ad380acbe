// The odds warm-up computes one figure per frame; the slot return, which
// walks every combination of reel stops, is the heaviest of them and must
// fit well inside one frame (16 ms).
#include <benchmark/benchmark.h>

#include "core/machines/reels.h"

static void BM_ReelsRtp(benchmark::State& state) {
  const MachineRules machine = *MachineRules::load().value;
  for (auto _ : state) benchmark::DoNotOptimize(Reels::rtp(machine));
}
BENCHMARK(BM_ReelsRtp)->Unit(benchmark::kMillisecond);

static void BM_ReelsSpin(benchmark::State& state) {
  Rng rng(1);
  Reels reels(*MachineRules::load().value, rng);
  for (auto _ : state) benchmark::DoNotOptimize(reels.spin(5));
}
BENCHMARK(BM_ReelsSpin);

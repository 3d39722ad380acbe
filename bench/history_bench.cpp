// How long the history screen waits for its rounds: a history file cut back
// to its longest (a quarter past the kept lines), every line a coin pusher
// drop on a full shelf (the longest line any game writes), indexed once and
// then read a page at a time, against reading the whole file.
#include <benchmark/benchmark.h>

#include <fstream>

#include "bench_folder.h"
#include "core/machines/dozer.h"
#include "services/history_export.h"
#include "services/history_index.h"
#include "services/round_history.h"

namespace {

const std::filesystem::path& long_history() {
  static BenchFolder folder("glomb_history_bench");
  static const std::filesystem::path path = [] {
    const auto rules = DozerRules::load();
    if (!rules.ok()) data_files::fail(rules.error);
    Rng rng(5);
    Dozer shelf(*rules.value, rng);
    shelf.stock(rules.value->cap, 5);
    for (int i = 0; i < 200; ++i) shelf.tick();
    const Record state = shelf.exact_state();
    const std::filesystem::path file = folder.path() / "save_history.jsonl";
    std::ofstream out(file);
    const size_t lines = RoundHistory::KEEP + RoundHistory::KEEP / 4;
    for (size_t id = 1; id <= lines; ++id) {
      const Record what = {
          {"lane", 1}, {"bolt", false}, {"x", 50.25}, {"shelf", state}, {"fell", Record::array()}};
      out << Record{{"id", id},
                    {"game", "dozer"},
                    {"door", "CHEAP"},
                    {"stake", 5},
                    {"payout", 0},
                    {"what", what},
                    {"unit", {{"nonce", id}, {"commitment", std::string(64, 'c')}}}}
                 .dump()
          << '\n';
    }
    return file;
  }();
  return path;
}

void BM_IndexTheHistory(benchmark::State& state) {
  const auto& path = long_history();
  for (auto _ : state) {
    HistoryIndex index(path);
    benchmark::DoNotOptimize(index.rounds());
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}
BENCHMARK(BM_IndexTheHistory)->Unit(benchmark::kMillisecond);

void BM_ReadTheNewestPage(benchmark::State& state) {
  const HistoryIndex index(long_history());
  for (auto _ : state) benchmark::DoNotOptimize(index.newest(0, 200));
}
BENCHMARK(BM_ReadTheNewestPage)->Unit(benchmark::kMillisecond);

void BM_ReadTheWholeFile(benchmark::State& state) {
  const auto& path = long_history();
  for (auto _ : state) {
    RoundHistory history(path);
    benchmark::DoNotOptimize(history_export::rounds(history.lines()));
  }
}
BENCHMARK(BM_ReadTheWholeFile)->Unit(benchmark::kMillisecond);

}  // namespace

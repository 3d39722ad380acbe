#include "runner.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

uint64_t splitmix(uint64_t z) {
  z += 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

struct Job {
  size_t game = 0;
  int64_t chunk = 0;
  int64_t rounds = 0;
};

}  // namespace

uint64_t chunk_seed(uint64_t seed, uint64_t game, uint64_t chunk) {
  // Mixed step by step, so that neighbouring games and chunks get unrelated streams.
  return splitmix(splitmix(splitmix(seed) ^ (game + 1)) ^ chunk);
}

std::vector<GameOutcome> play_games(const std::vector<AuditGame>& games,
                                    const std::vector<bool>& chosen, int64_t rounds, uint64_t seed,
                                    int threads) {
  std::vector<Job> jobs;
  for (size_t g = 0; g < games.size(); ++g) {
    if (!chosen[g]) continue;
    const int64_t size = games[g].chunk_rounds;
    for (int64_t start = 0, chunk = 0; start < rounds; start += size, ++chunk) {
      jobs.push_back({g, chunk, std::min(size, rounds - start)});
    }
  }
  // Slow chunks first; the order of the jobs changes only when each is played.
  std::stable_partition(jobs.begin(), jobs.end(), [&](const Job& j) { return games[j.game].slow; });

  std::vector<ChunkResult> results(jobs.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < jobs.size(); i = next++) {
      const Job& job = jobs[i];
      results[i] = games[job.game].play(
          chunk_seed(seed, job.game, static_cast<uint64_t>(job.chunk)), job.rounds);
    }
  };
  std::vector<std::thread> workers;
  const int count = std::clamp<int>(threads, 1, static_cast<int>(std::max<size_t>(1, jobs.size())));
  for (int t = 1; t < count; ++t) workers.emplace_back(work);
  work();
  for (std::thread& w : workers) w.join();

  // Merged in chunk order: the jobs of one game stand in chunk order.
  std::vector<GameOutcome> outcomes(games.size());
  for (size_t g = 0; g < games.size(); ++g) {
    for (size_t i = 0; i < jobs.size(); ++i) {
      if (jobs[i].game != g) continue;
      outcomes[g].tally.add(results[i].tally);
      outcomes[g].stalled = outcomes[g].stalled || results[i].stalled;
    }
  }
  return outcomes;
}

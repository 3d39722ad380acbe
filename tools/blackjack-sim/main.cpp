// glomb-blackjack-sim: measures the return of data/blackjack.json for a
// basic-strategy player, the figure stored there as `rtp`.
//
//   glomb-blackjack-sim --rounds N --seed S [--threads T]
//
// Prints one JSON object: the return per unit staked (doubles and splits
// counted), its 95 % interval, the house edge and the speed.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include "core/cards/blackjack_rules.h"
#include "core/cards/blackjack_sim.h"
#include "services/record.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: glomb-blackjack-sim --rounds N --seed S [--threads T]\n");
  return 2;
}

// `strtoull` stops at the first character it cannot use, so "10k" leaves `end` on the "k" and is
// refused; `end != text` refuses text without digits. `out` is written even on failure.
bool read_number(const char* text, unsigned long long& out) {
  char* end = nullptr;
  out = std::strtoull(text, &end, 10);
  return end && *end == '\0' && end != text;
}

}  // namespace

int main(int argc, char** argv) {
  unsigned long long rounds = 10'000'000;
  unsigned long long seed = 1;
  unsigned long long threads = std::max(1u, std::thread::hardware_concurrency());
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Each option takes a value, so a name in last place is an error. This also keeps `argv[++i]`
    // below within the arguments.
    if (i + 1 >= argc) return usage();
    unsigned long long* target = arg == "--rounds"    ? &rounds
                                 : arg == "--seed"    ? &seed
                                 : arg == "--threads" ? &threads
                                                      : nullptr;
    // The order matters: an unknown name ends the test before the null `target` is dereferenced.
    if (!target || !read_number(argv[++i], *target)) return usage();
  }
  // Also keeps the cast of `threads` to `int` below exact.
  if (threads < 1 || threads > 1024) return usage();

  const auto rules = BlackjackRules::load();
  if (!rules.ok()) data_files::fail(rules.error);

  // Started after the rules are loaded, so the speeds cover play alone; a steady clock is not
  // moved by changes to the system time.
  const auto t0 = std::chrono::steady_clock::now();
  const BlackjackSimTotals t = BlackjackSim::play_parallel(
      **rules.value, seed, static_cast<int64_t>(rounds), static_cast<int>(threads));
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

  Record out = Record::object();
  out["rounds"] = t.rounds;
  out["seed"] = seed;
  out["threads"] = threads;
  out["hands"] = t.hands;
  out["staked"] = t.staked;
  out["paid"] = t.paid;
  out["rtp"] = t.rtp();
  out["rtp_low_95"] = t.rtp() - t.half_width_95();
  out["rtp_high_95"] = t.rtp() + t.half_width_95();
  out["half_width_95"] = t.half_width_95();
  // A return of 0.995 gives an edge of 0.5.
  out["house_edge_percent"] = 100.0 * (1.0 - t.rtp());
  out["seconds"] = seconds;
  // A run too short for the clock to measure reports 0 instead of dividing by zero.
  out["rounds_per_second"] = seconds > 0 ? static_cast<double>(t.rounds) / seconds : 0.0;
  out["hands_per_second"] = seconds > 0 ? static_cast<double>(t.hands) / seconds : 0.0;
  std::printf("%s\n", out.dump(2).c_str());
  return 0;
}

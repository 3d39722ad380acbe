// The blackjack hint: the values of every choice of a hand, worked out from
// the cards left, as the table shows them when a hand needs a decision. The
// first decisions of a full six-deck shoe are the dearest (the most cards
// left to weigh); the low pairs against a low up card are the worst of them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "core/cards/blackjack_odds.h"
#include "core/cards/deck.h"
#include "services/background_job.h"
#include "services/data_files.h"

namespace {

const BlackjackRules& shipped_rules() {
  static const BlackjackRulesPtr rules = [] {
    auto loaded = BlackjackRules::load();
    if (!loaded.ok()) data_files::fail(loaded.error);
    return *loaded.value;
  }();
  return *rules;
}

int card(const char* text) {
  return *Deck::parse(text);
}

// A decision's cards: `hand` against the up card, and the rest of the shoe
// with `decks_dealt_out` decks' worth of each value gone, taken out evenly.
struct Spot {
  std::vector<int> hand;
  int up = 0;
  ShoeCounts unseen;
};

Spot spot_of(const BlackjackRules& rules, const std::vector<const char*>& hand_texts,
             const char* up_text, int decks_dealt_out) {
  Spot spot;
  for (auto t : hand_texts) spot.hand.push_back(card(t));
  spot.up = card(up_text);
  std::vector<int> seen = spot.hand;
  seen.push_back(spot.up);
  spot.unseen = ShoeCounts::full(rules.decks).without(seen);
  for (auto& n : spot.unseen.count) n -= n * decks_dealt_out / rules.decks;
  return spot;
}

void values_of(benchmark::State& state, std::vector<const char*> hand_texts, const char* up_text,
               int decks_dealt_out) {
  const BlackjackRules& rules = shipped_rules();
  const auto [hand, up, unseen] = spot_of(rules, hand_texts, up_text, decks_dealt_out);
  BlackjackOdds::values(rules, unseen, hand, up, 0x3f, rules.max_splits);  // the dealer's tables
  for (auto _ : state) {
    auto v = BlackjackOdds::values(rules, unseen, hand, up, 0x3f, rules.max_splits);
    benchmark::DoNotOptimize(v);
  }
}

// A round waiting for the player's decision: `hand` against the up card,
// the hole card and the rest of a shoe with `decks_dealt_out` decks' worth of
// each value gone.
Blackjack round_of(std::vector<const char*> hand_texts, const char* up_text, int decks_dealt_out) {
  const BlackjackRules& rules = shipped_rules();
  const auto [hand, up, left] = spot_of(rules, hand_texts, up_text, decks_dealt_out);
  // One card of each value left, by suit order: which card it is does not
  // change a value, only its blackjack value does.
  std::vector<int> shoe;
  for (int v = 0; v < 10; ++v) {
    const char* ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "T"};
    for (int i = 0; i < left.count[v]; ++i)
      shoe.push_back(card((std::string(ranks[v]) + "s").c_str()));
  }
  const int hole = shoe.back();
  shoe.pop_back();
  Record hands = Record::array();
  hands.push_back({{"cards", hand}, {"bet", 10}, {"done", false}, {"result", ""}});
  const Record saved = {{"rules", rules.source}, {"state", "player"},  {"shoe", shoe},
                        {"dealer", {up, hole}},  {"hands", hands},     {"cur", 0},
                        {"extra_bet", 0},        {"insurance_bet", 0}, {"insurance_paid", 0},
                        {"split_count", 0}};
  auto round = Blackjack::from_dict(saved);
  if (!round) data_files::fail({"bench", "round", "the bench's round does not read"});
  return *round;
}

// The processor time this thread has used, in microseconds: on a shared
// machine the wall clock would count the other programs' turns too.
double thread_micros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// What the table's frame thread spends on the values of one decision: the
// whole valuation when it is worked out there, or handing the round to the
// worker and picking the values up once it has them (the worker's own time
// is left out: the frame goes on meanwhile). Each decision is timed on its
// own; the counters give the median and the worst of them. A fixed count of
// decisions: the timed part of one handed to the worker is a few
// microseconds, and the worker's milliseconds between them are not timed.
void frame_thread(benchmark::State& state, std::vector<const char*> hand, const char* up,
                  int decks_dealt_out, bool off_thread) {
  const Blackjack round = round_of(std::move(hand), up, decks_dealt_out);
  (void)BlackjackOdds::decision(round);  // the dealer's tables
  BackgroundJob<std::optional<Decision>> valuer;
  std::vector<double> micros;
  uint64_t ticket = 0;
  for (auto _ : state) {
    const double start = thread_micros();
    std::optional<Decision> d;
    if (off_thread) {
      valuer.start(++ticket, [copy = round] { return BlackjackOdds::decision(copy); });
      auto picked = valuer.take(ticket);
      benchmark::DoNotOptimize(picked);
    } else {
      d = BlackjackOdds::decision(round);
    }
    micros.push_back(thread_micros() - start);
    benchmark::DoNotOptimize(d);
    if (off_thread) {
      state.PauseTiming();
      (void)valuer.wait(ticket);  // the next frame's decision is another one
      state.ResumeTiming();
    }
  }
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["worst_us"] = micros.back();
}

}  // namespace

BENCHMARK_CAPTURE(frame_thread, pair2_v2_full_shoe_on_frame, {"2c", "2d"}, "2h", 0, false)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200);
BENCHMARK_CAPTURE(frame_thread, pair2_v2_full_shoe_off_frame, {"2c", "2d"}, "2h", 0, true)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200);
BENCHMARK_CAPTURE(frame_thread, soft13_vA_two_decks_out_on_frame, {"2c", "Ad"}, "Ah", 2, false)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200);
BENCHMARK_CAPTURE(frame_thread, soft13_vA_two_decks_out_off_frame, {"2c", "Ad"}, "Ah", 2, true)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200);

BENCHMARK_CAPTURE(values_of, hard16_v10_full_shoe, {"Tc", "6d"}, "Th", 0)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(values_of, hard11_v6_full_shoe, {"6c", "5d"}, "6h", 0)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(values_of, soft13_vA_full_shoe, {"2c", "Ad"}, "Ah", 0)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(values_of, pair8_v6_full_shoe, {"8c", "8d"}, "6h", 0)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(values_of, pair2_v2_full_shoe_worst, {"2c", "2d"}, "2h", 0)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(values_of, pair2_v2_five_decks_out, {"2c", "2d"}, "2h", 5)
    ->Unit(benchmark::kMicrosecond);

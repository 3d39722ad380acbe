#include "games/dozer/info/dozer_audit.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>

#include "core/common/odds_sources.h"
#include "core/machines/dozer.h"
#include "core/machines/dozer_rules.h"
#include "services/rng.h"

namespace {

// Plays the shelf until it takes one drop; false when it stops taking them.
bool play_one_drop(Dozer& shelf, int64_t& paid) {
  for (int64_t turn = 0; turn < dozer_audit::TURNS_PER_DROP; ++turn) {
    const DozerTurn t = shelf.play_turn();
    paid += t.paid;
    if (t.dropped) return true;
  }
  return false;
}

// The shelf every chunk starts from: stocked and played in, or nothing when
// it stopped taking drops on the way.
std::optional<Record> played_in_shelf(const DozerRules& rules, uint64_t seed) {
  Rng rng(seed);
  Dozer shelf(rules, rng);
  shelf.stock(rules.start_coins, rules.start_value);
  int64_t ignored = 0;
  for (int64_t i = 0; i < dozer_audit::WARMUP; ++i) {
    if (!play_one_drop(shelf, ignored)) return std::nullopt;
  }
  return shelf.export_state();
}

// Made by the first chunk that needs it, whichever thread plays it; the same
// seed always makes the same shelf.
struct PlayedIn {
  std::once_flag made;
  std::optional<Record> shelf;
};

// A played-in shelf measured in batches: each batch is one sample of the
// interval, staking its drops and paid what went over the front from the end
// of the batch before to its own last drop.
ChunkResult play_dozer(const DozerRules& rules, const std::optional<Record>& start, uint64_t seed,
                       int64_t drops, int64_t batch) {
  ChunkResult out;
  Rng rng(seed);
  Dozer shelf(rules, rng);
  if (!start || !shelf.import_state(*start)) {
    out.stalled = true;
    return out;
  }
  for (int64_t done = 0; done < drops;) {
    const int64_t size = std::min(batch, drops - done);
    int64_t paid = 0;
    for (int64_t i = 0; i < size; ++i) {
      if (!play_one_drop(shelf, paid)) {
        out.stalled = true;
        return out;
      }
    }
    out.tally.add_round(size, paid);
    done += size;
  }
  return out;
}

}  // namespace

int64_t dozer_audit::batch(int64_t rounds) {
  return std::clamp<int64_t>(rounds / 20, 1, 1000);
}

int64_t dozer_audit::chunk(int64_t rounds) {
  const int64_t size = batch(rounds);
  return size * std::clamp<int64_t>(rounds / (size * 256), 1, 5);
}

AuditGame dozer_audit::line(const AuditRun& run) {
  const DozerRules rules = odds_sources::required(DozerRules::load());
  const int64_t size = batch(run.rounds);
  auto played_in = std::make_shared<PlayedIn>();
  AuditGame game{"dozer",
                 "dozer",
                 run.stated,
                 chunk(run.rounds),
                 [rules, size, played_in, seed = run.seed](uint64_t chunk_seed, int64_t n) {
                   std::call_once(played_in->made,
                                  [&] { played_in->shelf = played_in_shelf(rules, seed); });
                   return play_dozer(rules, played_in->shelf, chunk_seed, n, size);
                 },
                 rules.measured_drops,
                 true};
  game.note = [rounds = run.rounds](int64_t played) {
    return "dozer: " + std::to_string(played) + " drops counted, from one shelf played in for " +
           std::to_string(WARMUP) + " drops first, in chunks of " + std::to_string(chunk(rounds)) +
           " that each play on from it with their own generator; batches of " +
           std::to_string(batch(rounds)) + " drops are the samples of the interval.";
  };
  game.rounds_are = "drops";
  game.facts = {{"dozer_warmup_drops", WARMUP}, {"dozer_batch_drops", batch(run.rounds)}};
  return game;
}

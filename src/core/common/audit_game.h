#pragma once
// A line of the audit (glomb-audit): rounds of one bet of a game played
// through its real rule class, chunk by chunk from seeds, and the return the
// game states for that bet. Each game's info/ gives its own lines.
#include <cstdint>
#include <functional>
#include <string>

#include "core/common/return_tally.h"
#include "services/record.h"

/// What one chunk of rounds gave.
struct ChunkResult {
  ReturnTally tally;
  /// The dozer shelf stopped taking drops before the chunk was played.
  bool stalled = false;
};

struct AuditGame {
  std::string name;    ///< "dice-pass"
  std::string family;  ///< "dice": `--game dice` picks every line of the family
  double stated = -1.0;
  /// Rounds per chunk: every chunk has a seed of its own, so the rounds are
  /// played alike whatever the number of threads.
  int64_t chunk_rounds = 0;
  /// Plays `rounds` rounds (at most `chunk_rounds`) from a generator seeded `seed`.
  std::function<ChunkResult(uint64_t seed, int64_t rounds)> play;
  /// The dozer's stated figure is itself a measurement over this many drops,
  /// with an error of its own; 0 for figures computed exactly.
  int64_t stated_sample = 0;
  /// A chunk takes about a second rather than milliseconds: such chunks are
  /// handed out first, so that the quick ones fill the gaps at the end.
  bool slow = false;
  /// The note under the report's table on how the line was played, given
  /// the rounds counted; null for none.
  std::function<std::string(int64_t played)> note{};
  /// What its rounds are, where a round is not one bet ("drops": the help
  /// of `--rounds` says so); "" for rounds of one bet.
  std::string rounds_are{};
  /// Figures of how the line is played, added to the JSON report's top level.
  Record facts = Record::object();
};

/// What a game's audit lines are made for.
struct AuditRun {
  /// Rounds a line, and the run's seed.
  int64_t rounds = 0;
  uint64_t seed = 0;
  /// The game's own return as the odds board states it (`Odds::rtp`).
  double stated = -1.0;
};

namespace audit {
/// Every round stakes one glomb: each game's win is a whole multiple of its
/// bet, so the return per glomb is the same at every bet.
constexpr int64_t BET = 1;
/// Rounds per chunk of the games whose rounds are independent: small enough
/// that a million rounds a game spread over every core, large enough that
/// starting a chunk costs nothing next to playing it.
constexpr int64_t ROUND_CHUNK = 25000;
}  // namespace audit

#pragma once
// The games the audit plays, each through its real rule class: what the
// game states as its return, and how to play one chunk of rounds from a seed.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/common/return_tally.h"
#include "core/machines/claw.h"
#include "core/machines/craps.h"
#include "core/machines/dozer_rules.h"
#include "core/machines/money_wheel.h"
#include "core/machines/reels.h"

/// Every rule record the audit plays, read from the data folder.
struct AuditRules {
  MachineRules machine;
  WheelRules wheel;
  DiceRules dice;
  ClawRules claw;
  DozerRules dozer;
};

/// What one chunk of rounds gave.
struct ChunkResult {
  ReturnTally tally;
  /// The dozer shelf stopped taking drops before the chunk was played.
  bool stalled = false;
};

/// The figures the game itself states, as the odds board and the machines print them.
struct StatedReturns {
  double slots = -1.0;
  double wheel = -1.0;
  double pass = -1.0;
  double field = -1.0;
  double claw_random = -1.0;
  double claw_aimed = -1.0;
  double dozer = -1.0;  ///< -1 when dozer.json holds no measured return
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
};

/// Dozer measurement: a shelf stocked as a new one is and played in for
/// WARMUP drops that are not counted (a stocked shelf pays less than a
/// played-in one for the first few thousand drops), once per run from the
/// run's seed; every chunk starts from a copy of that shelf with a generator
/// of its own and measures its drops in batches. The played-in shelf is
/// made once, so chunks can be small enough to keep every thread busy.
namespace dozer_audit {
constexpr int64_t WARMUP = 5000;
/// Paid per drop is correlated over a few dozen drops (a push that drops a
/// heap over the front is followed by a lull), so the sample of the interval
/// is a batch of drops: 1000, or a twentieth of a shorter run.
int64_t batch(int64_t rounds);
/// Drops per chunk: whole batches, about a 256th of the run (so that any
/// number of threads up to a few hundred has work to the end), at most five
/// batches. It depends on the rounds only, never on the threads.
int64_t chunk(int64_t rounds);
/// The most turns a drop may wait for before the shelf counts as stalled.
constexpr int64_t TURNS_PER_DROP = 400;
}  // namespace dozer_audit

/// The figures stated by the odds board (`Odds::rtp`) and the machines.
StatedReturns stated_returns(const AuditRules& rules);

/// Every audited game, in the order of the report, for a run of `rounds`
/// rounds a game seeded `seed`.
std::vector<AuditGame> audit_games(const AuditRules& rules, const StatedReturns& stated,
                                   int64_t rounds, uint64_t seed);

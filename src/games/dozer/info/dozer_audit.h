#pragma once
// The dozer's line in the audit: a shelf stocked as a new one is and played
// in for WARMUP drops that are not counted (a stocked shelf pays less than a
// played-in one for the first few thousand drops), once per run from the
// run's seed; every chunk starts from a copy of that shelf with a generator
// of its own and measures its drops in batches. The played-in shelf is made
// once, so chunks can be small enough to keep every thread busy.
#include <cstdint>

#include "core/common/audit_game.h"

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
/// The dozer's line for `run`, held to the return dozer.json states.
AuditGame line(const AuditRun& run);
}  // namespace dozer_audit

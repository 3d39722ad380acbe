#pragma once
// Plays the audited games on many threads. The rounds of each game are cut
// into fixed chunks, each with a seed made from the run's seed, the game and
// the chunk's place; the threads take chunks as they come free and the sums
// are merged in chunk order. So a seed gives the same figures on any number
// of threads, and a game gives the same figures whichever others run with it.
#include <cstdint>
#include <vector>

#include "games.h"

/// One game's merged outcome.
struct GameOutcome {
  ReturnTally tally;
  bool stalled = false;
};

/// The seed of chunk `chunk` of game `game` in a run seeded `seed`.
uint64_t chunk_seed(uint64_t seed, uint64_t game, uint64_t chunk);

/// Plays `rounds` rounds of every game whose flag in `chosen` is set (one
/// flag per element of `games`), on `threads` threads; one outcome per game,
/// empty for the games left out.
std::vector<GameOutcome> play_games(const std::vector<AuditGame>& games,
                                    const std::vector<bool>& chosen, int64_t rounds, uint64_t seed,
                                    int threads);

#pragma once
// The lines the audit plays: every game of the catalog that has any gives
// them (`GameInfo::audit`), each through its real rule class, with what the
// game states as its return and how to play one chunk of rounds from a seed.
#include <cstdint>
#include <vector>

#include "core/common/audit_game.h"

/// Every audited line, in the catalog's order, for a run of `rounds` rounds
/// a line seeded `seed`; the stated figures are the odds board's.
std::vector<AuditGame> audit_games(int64_t rounds, uint64_t seed);

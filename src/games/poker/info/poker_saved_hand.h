#pragma once
// A hold'em table as it comes back from the in-play slot: the stakes it was
// bought in at and whether it holds no more chips than it could.
#include "core/common/saved_hand_verdict.h"

namespace poker_saved_hand {

/// The table's stakes without a door.
Record default_tier();

/// The table is resumed when it reads, has four seats, its stakes read (or,
/// saved without them, some stakes have its big blind) and it holds no more
/// chips than four buy-ins and the bots' top-ups since; its stake is the
/// buy-in the sit took.
SavedHandVerdict check(const SavedHandInput& in);

}  // namespace poker_saved_hand

#pragma once
// A blackjack round as it comes back from the in-play slot: the stakes it is
// played at and whether its bets are ones the table takes.
#include "core/common/saved_hand_verdict.h"

namespace blackjack_saved_hand {

/// The table's stakes without a door.
Record default_tier();

/// The round is resumed when it reads, is still open and every bet lies
/// within its tier; its stake is its bets then.
SavedHandVerdict check(const SavedHandInput& in);

}  // namespace blackjack_saved_hand

#pragma once
// A point in play as it comes back from the in-play slot: a pass bet of the
// table's riding on a point number.
#include "core/common/saved_hand_verdict.h"

namespace dice_saved_hand {

/// The table's stakes without a door: the bets of its data file (null when
/// the file does not read).
Record default_tier();

/// The point is played on when it reads, its stakes read, it is a point
/// number with a pass bet on it and that bet is one of the tier's; its stake
/// is that bet whenever it is one of the tier's.
SavedHandVerdict check(const SavedHandInput& in);

}  // namespace dice_saved_hand

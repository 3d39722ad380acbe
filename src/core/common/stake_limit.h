#pragma once
// The largest stake or payout a saved game state may carry. Far above any
// stake of the game and far below the point where doubling, splitting,
// multiplying by a pay table or adding up a shelf could overflow 64 bits;
// a saved figure beyond it can only be damage, and is refused.
#include <cstdint>

inline constexpr int64_t MOST_SAVED_GLOMB = int64_t{1} << 50;

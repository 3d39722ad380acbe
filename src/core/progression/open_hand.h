#pragma once
// The glomb that sits in the open hand of the in-play slot rather than in
// the bank: a blackjack round's stakes, the chips of a poker sit (its stack
// and what it has put into the hand being played) or a dice pass bet. The
// player owns it as surely as the balance; the yard counts it before it calls
// a player broke.
#include <cstdint>

#include "services/record.h"

class Save;

class OpenHand {
 public:
  /// The glomb held by the in-play record `slot` ({"game", "state", ...});
  /// 0 for an empty slot, a game that keeps no hand there, or a state that
  /// cannot be read.
  static int64_t glomb(const Record& slot);
  /// The glomb held by the save's in-play slot.
  static int64_t in_slot(const Save& save);
};

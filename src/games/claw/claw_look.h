#pragma once
// What the claw machine's drawing reads each frame: the prizes shown, the
// bet, the head and its jaws, and the prize being carried. The screen owns
// and changes it; the view only reads it.
#include <cstdint>
#include <string>
#include <vector>

#include "kit/geometry.h"

/// Where the carried prize is: every prize in its slot, one hanging in the
/// jaws, one falling free, or one gone into the chute.
enum class Carry { none, hanging, falling, chuted };

struct ClawLook {
  /// The prize values drawn in the slots, from the left.
  std::vector<int64_t> shown;
  /// The highest of the machine's prize values: that prize is drawn in rust.
  int64_t top_value = 0;
  double centre_frac = 0;
  int64_t bet = 0;
  bool busy = false;

  /// The head's x in panel units, its depth (0 at rest, 1 at the bottom) and
  /// its jaw (0 open, 1 closed).
  float head_x = 0;
  float depth = 0;
  float jaw = 0;

  Carry carry = Carry::none;
  int64_t carried_slot = -1;
  int64_t carried_value = 0;
  /// The top left of the prize while it falls free.
  Vec2 free_at{0, 0};

  Color ink, sand, rust;
  std::string heavy, mono;
};

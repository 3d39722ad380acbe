#pragma once
// The thin track under the yard's balance that shows how far the best
// balance has come toward the next door: a faint sand strip with a rust bar
// named `GoalBar` filling the share best / threshold of it.
#include <cstdint>

#include "kit/panel.h"

class Art;

class GoalTrack : public Panel {
 public:
  static constexpr float HEIGHT = 10;
  /// The share of `threshold` that `best` has reached, held to 0..1 (1 for a
  /// threshold of 0 or less, which any best balance has reached).
  static float fraction(int64_t best, int64_t threshold);

  GoalTrack(const Art& art, int64_t best, int64_t threshold);
  float filled() const { return _fraction; }

 private:
  float _fraction;
};

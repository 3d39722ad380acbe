#pragma once
// The bar the needle runs along: a dark track, the target zone in rust
// (pulsing while the box runs), the zone just hit flashing in sand, a trail
// of ghost needles and the needle itself. Position 0 is the left end, 1 the
// right end of the node's width.
#include "games/salvage/salvage_look.h"
#include "kit/node.h"

class NeedleBar : public Node {
 public:
  static constexpr float TRACK_H = 60;
  static constexpr float NEEDLE_W = 8;
  /// Ghost needles drawn behind the needle, and the time between two.
  static constexpr int TRAIL_STEPS = 6;
  static constexpr double TRAIL_DT = 0.028;
  /// One pulse of the zone's opacity every this many seconds.
  static constexpr double PULSE_SECS = 0.9;

  explicit NeedleBar(const SalvageLook& look);
  void draw(Canvas& canvas) const override;

  /// The zone's opacity at `clock` seconds: 0.6 to 1, one pulse per PULSE_SECS.
  static float pulse(double clock);

 private:
  void needle_at(Canvas& canvas, double pos, Color color) const;

  const SalvageLook& _look;
};

#pragma once
// A pointer that sweeps a bar end to end and back at a steady speed: the
// claw over its prizes and the salvage needle over its bar move the same way.
#include <cmath>

/// The place on the bar (0 at the left end, 1 at the right) `t` seconds
/// after the start, at `sweeps_per_second` whole sweeps (there and back) a
/// second; 0 when the product is not finite.
inline double sweep_position(double t, double sweeps_per_second) {
  const double sweeps = t * sweeps_per_second;
  if (!std::isfinite(sweeps)) return 0.0;
  const double phase = sweeps - std::floor(sweeps);
  return phase < 0.5 ? 2.0 * phase : 2.0 * (1.0 - phase);
}

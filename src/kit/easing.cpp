/*
 * Clamps progress to 0..1, then bends it by the chosen formula; it keeps no state.
 */
#include "kit/easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

float ease(Ease curve, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (curve) {
    case Ease::linear:
      return t;
    case Ease::sine_in_out:
      return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * t);
    case Ease::quad_in:
      return t * t;
    case Ease::quad_out:
      return 1 - (1 - t) * (1 - t);
    case Ease::quad_in_out:
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::cubic_out: {
      const float u = 1 - t;
      return 1 - u * u * u;
    }
    case Ease::quart_out: {
      const float u = 1 - t;
      return 1 - u * u * u * u;
    }
    case Ease::back_out: {
      constexpr float c1 = 1.70158f, c3 = c1 + 1;
      const float u = t - 1;
      // With `u` running from -1 to 0 this starts at 1 - c3 + c1 = 0, peaks near 1.1 at about t =
      // 0.58 and settles at 1.
      return 1 + c3 * u * u * u + c1 * u * u;
    }
  }
  return t;
}

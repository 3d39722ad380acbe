#pragma once
// Easing curves of the tweens: each maps progress 0..1 to 0..1 with
// ease(0) == 0 and ease(1) == 1 (back_out overshoots on the way).

enum class Ease {
  linear,
  sine_in_out,
  quad_in,
  quad_out,
  quad_in_out,
  cubic_out,
  quart_out,
  back_out
};

/// The eased value of progress `t` (clamped to 0..1).
float ease(Ease curve, float t);

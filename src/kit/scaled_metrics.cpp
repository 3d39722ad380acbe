/*
 * Ignores zero, negative or unchanged scales; others advance generation() by 2^32.
 */
#include "kit/scaled_metrics.h"

void ScaledMetrics::set_scale(float scale) {
  if (scale <= 0 || scale == _scale) return;
  _scale = scale;
  ++_changes;
}

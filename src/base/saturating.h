#pragma once
// Sums of glomb figures that stop at the ends of the 64-bit range instead of
// wrapping round. A save edited by hand can hold any whole number; paying
// into such a figure must leave it at the top, not turn it into a debt.
#include <cstdint>
#include <limits>

/// a + b, held at the largest or smallest int64_t when the sum lies beyond it.
inline int64_t saturating_add(int64_t a, int64_t b) {
  int64_t out = 0;
  if (__builtin_add_overflow(a, b, &out)) {
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  }
  return out;
}

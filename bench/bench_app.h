#pragma once
// The headless app as the frame benchmarks run it: a phone-shaped window,
// and a run that stops with the app's reason when it did not start (a figure
// timed on nothing would mislead).
#include <cstdio>
#include <cstdlib>

#include "app/shell/harness.h"

/// A window `width` points wide and 16:9 tall, as a phone held upright.
inline HarnessOptions phone_window(int width) {
  HarnessOptions o;
  o.width = width;
  o.height = width * 16 / 9;
  return o;
}

/// Ends the benchmark run when `harness`'s app did not start.
inline void require_started(const Harness& harness) {
  if (harness.ok()) return;
  std::fprintf(stderr, "the app did not start: %s\n", harness.error().c_str());
  std::exit(1);
}

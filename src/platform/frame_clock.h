#pragma once
// Frame time and the frame-rate cap. `tick` measures the time since the last
// frame; `wait_for_next` sleeps away what is left of the frame's share of a
// second at the current cap.
#include <cstdint>

class FrameClock {
 public:
  FrameClock();
  /// Caps frames at `fps` a second (values below 1 are taken as 1).
  void set_cap(int fps);
  int cap() const { return _cap; }
  /// Seconds since the previous call (at most a tenth of a second, so that a
  /// stall does not become one huge animation step).
  double tick();
  /// Sleeps until the next frame may start at the current cap (in a browser,
  /// which calls every frame itself, only notes when this one started).
  void wait_for_next();
  /// Whether a frame may start now at the current cap: always where
  /// `wait_for_next` sleeps; in a browser, once enough of the cap's share of
  /// a second has passed.
  bool due() const;
  /// Milliseconds since the platform started.
  static uint64_t ms_since_start();

 private:
  int _cap = 60;
  uint64_t _last = 0;
  uint64_t _frame_start = 0;
};

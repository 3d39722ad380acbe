#pragma once
// Turns the platform's events into the widget tree's input: mouse, touch and
// wheel in canvas units; Escape, Backspace and the phone's back key as the
// cancel action; the app going to the background (or a desktop window being
// minimised) as the paused notice; and the request to quit.
#include <vector>

#include "kit/geometry.h"
#include "kit/input_event.h"

struct PumpResult {
  std::vector<InputEvent> input;
  /// The app was sent to the background.
  bool app_paused = false;
  /// The window was closed (or the system asked the app to end).
  bool quit = false;
  /// The window changed size or needs redrawing.
  bool redraw = false;
};

class EventPump {
 public:
  /// Collects pending events. With `wait_ms` > 0 and none pending, waits up
  /// to that long for the first (offscreen, where no one can give input, it
  /// sleeps the whole wait, then looks). `units` is the window's size in canvas
  /// units and `points` its size in points, to place the pointer.
  PumpResult pump(Vec2 units, Vec2 points, int wait_ms = 0);
};

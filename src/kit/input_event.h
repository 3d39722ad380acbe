#pragma once
// What the platform's event pump hands to the widget tree, already in canvas
// units of the window.
#include "kit/geometry.h"

struct InputEvent {
  enum class Kind {
    press,           ///< a finger or button goes down at `pos`
    release,         ///< it comes up at `pos`
    move,            ///< it (or the mouse) moves to `pos`
    wheel,           ///< `steps` notches of scrolling at `pos` (positive scrolls down)
    cancel_press,    ///< the cancel action goes down (back key, Escape)
    cancel_release,  ///< the cancel action comes up
  };
  Kind kind = Kind::press;
  Vec2 pos;
  float steps = 0;
  /// 0 for the mouse, a small number per finger.
  int pointer = 0;
};

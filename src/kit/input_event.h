#pragma once
// What the platform's event pump hands to the widget tree, already in canvas
// units of the window.
#include <string>

#include "kit/geometry.h"

struct InputEvent {
  enum class Kind {
    press,           ///< a finger or button goes down at `pos`
    release,         ///< it comes up at `pos`
    move,            ///< it (or the mouse) moves to `pos`
    wheel,           ///< `steps` notches of scrolling at `pos` (positive scrolls down)
    cancel_press,    ///< the cancel action goes down (back key, Escape)
    cancel_release,  ///< the cancel action comes up
    // While a text field is being typed into (see `SceneTree::typing`):
    text,         ///< characters typed, in `text` (UTF-8)
    text_erase,   ///< the last character erased (Backspace)
    text_done,    ///< typing confirmed (Enter, the keyboard's done key)
    text_cancel,  ///< typing given up (Escape, the back key)
  };
  Kind kind = Kind::press;
  Vec2 pos;
  float steps = 0;
  /// 0 for the mouse, a small number per finger.
  int pointer = 0;
  /// What a `text` event typed.
  std::string text = {};
};

/// An event of `kind` with nothing else to say (a key, the cancel of typing).
inline InputEvent event_of(InputEvent::Kind kind) {
  InputEvent e;
  e.kind = kind;
  return e;
}

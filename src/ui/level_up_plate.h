#pragma once
// The celebration of a purchase that reached casino levels: the dimmer over
// the whole screen with the level reached and the bonus paid. A press
// anywhere on it removes it; otherwise it goes by itself after a while.
#include <cstdint>

#include "kit/panel.h"

class Art;

class LevelUpPlate : public Panel {
 public:
  /// How long the plate stays when nobody presses it.
  static constexpr double SHOW_SECS = 2.0;

  /// A plate for the highest `level` reached and the `bonus` paid for all levels together.
  LevelUpPlate(const Art& art, int64_t level, int64_t bonus);

  void pointer_down(Vec2 local) override;
};

#pragma once
// The lockbox: a dark body framed in sand with an inner rust frame and four
// rivets, a dial at its centre with one square per hit the box needs (filled
// as hits land, the newest one briefly larger), and the lid on top, which
// lifts and fades when the box opens.
#include "games/salvage/salvage_look.h"
#include "kit/node.h"

class LockboxView : public Node {
 public:
  /// The body's size; the lid sits above it.
  static constexpr Vec2 SIZE{700, 250};
  static constexpr float LID_H = 62;
  static constexpr float DIAL_R = 48;
  static constexpr float SQUARES_R = 80;
  static constexpr float SQUARE = 24;
  static constexpr float SQUARE_GROWN = 36;
  /// How long the newest hit's square stays grown.
  static constexpr double GROW_SECS = 0.14;

  explicit LockboxView(const SalvageLook& look);
  void draw(Canvas& canvas) const override;

 private:
  void draw_dial(Canvas& canvas) const;
  void draw_lid(Canvas& canvas) const;

  const SalvageLook& _look;
};

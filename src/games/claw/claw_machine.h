#pragma once
// The claw machine's cabinet as one panel: the rail and the floor, the chute,
// the prizes with their amounts at the chosen bet and their centre-zone
// marks, the aiming line, and the head with its cable, trolley and jaws.
// Everything is in panel units (one unit of the 1080 x 1920 canvas).
#include "games/claw/claw_look.h"
#include "kit/node.h"

class ClawMachine : public Node {
 public:
  static constexpr Rect AT{40, 250, 1000, 790};
  /// The pit: the claw at position x is drawn at PIT_X0 + x * PIT_W.
  static constexpr float PIT_X0 = 180;
  static constexpr float PIT_W = 800;
  static constexpr float PRIZE_TOP = 540;
  static constexpr float PRIZE_H = 160;
  static constexpr float PRIZE_GAP = 12;
  /// The head at rest, how far it goes down at full depth, and the jaws below it:
  /// at full depth the jaw tips reach the prizes' top.
  static constexpr float HEAD_REST = 100;
  static constexpr float DEPTH_PX = 350;
  static constexpr float JAW = 90;
  /// The chute's centre, where a held prize is let go, and how far it falls.
  static constexpr float CHUTE_X = 85;
  static constexpr float CHUTE_FALL_Y = 560;
  /// Where the jaw tips are while the head is at rest.
  static constexpr float TIPS_AT_REST = HEAD_REST + JAW;

  explicit ClawMachine(const ClawLook& look);

  /// A slot's cell width for `slots` prizes.
  static float cell(int64_t slots);
  /// The x in panel units of the claw at pit position `x` (0 to 1).
  static float pit_x(double x) { return PIT_X0 + static_cast<float>(x) * PIT_W; }

  void draw(Canvas& canvas) const override;

 private:
  void draw_cabinet(Canvas& canvas) const;
  void draw_head(Canvas& canvas, float hy) const;
  void draw_prize(Canvas& canvas, Vec2 top_left, int64_t value) const;

  const ClawLook& _look;
};

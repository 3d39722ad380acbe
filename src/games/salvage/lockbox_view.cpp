/*
 * Paints the lockbox from the shared look: body first, then the dial, then the lid, so that later
 * parts lie over earlier ones. It keeps no state of its own; progress comes from the box in the
 * look, and the grown square and the lid follow the look's clock and lid values.
 */
#include "games/salvage/lockbox_view.h"

#include <cmath>
#include <numbers>

LockboxView::LockboxView(const SalvageLook& look) : Node("Lockbox"), _look(look) {}

void LockboxView::draw(Canvas& canvas) const {
  if (!_look.box) return;
  const Rect body{0, 0, SIZE.x, SIZE.y};
  canvas.fill_rect(body, _look.ink);
  canvas.stroke_rect(body, _look.sand, 6);
  canvas.stroke_rect({16, 16, SIZE.x - 32, SIZE.y - 32}, _look.rust, 3);
  for (float x : {34.0f, SIZE.x - 34}) {
    for (float y : {34.0f, SIZE.y - 34}) canvas.circle({x, y}, 7, _look.sand);
  }
  draw_dial(canvas);
  draw_lid(canvas);
}

void LockboxView::draw_dial(Canvas& canvas) const {
  const Salvage& box = *_look.box;
  const Vec2 centre{SIZE.x / 2, SIZE.y / 2};
  canvas.ring(centre, DIAL_R, _look.sand, 4);
  canvas.circle(centre, 8, _look.sand);

  const int64_t needed = box.tier().clicks;
  const int64_t hits = box.clicks();
  // A negative hit_at means no recent hit, so nothing grows.
  const bool growing =
      _look.effects && _look.hit_at >= 0 && hits > 0 && _look.clock - _look.hit_at < GROW_SECS;
  for (int64_t i = 0; i < needed; ++i) {
    // The first at the top, the others clockwise at equal angles.
    const double angle = -std::numbers::pi / 2 + 2 * std::numbers::pi * static_cast<double>(i) /
                                                     static_cast<double>(needed);
    // With four clicks needed, square 1 has angle 0 and lands 80 to the right of the centre; y
    // grows downward, which makes rising angles run clockwise.
    const Vec2 at{centre.x + SQUARES_R * static_cast<float>(std::cos(angle)),
                  centre.y + SQUARES_R * static_cast<float>(std::sin(angle))};
    const float side = growing && i == hits - 1 ? SQUARE_GROWN : SQUARE;
    const Rect square{at.x - side / 2, at.y - side / 2, side, side};
    if (i < hits) {
      canvas.fill_rect(square, _look.rust);
    } else {
      canvas.stroke_rect(square, _look.rust, 3);
    }
  }
}

void LockboxView::draw_lid(Canvas& canvas) const {
  if (_look.lid_alpha <= 0) return;
  const float a = _look.lid_alpha;
  // At lift 0 the lid spans -62 to 0, resting on the body's top edge, above the node's own area.
  const float top = -LID_H - _look.lid_lift;
  const Rect lid{0, top, SIZE.x, LID_H};
  canvas.fill_rect(lid, _look.sand.faded(a));
  // The latch starts 26 above the lid's lower edge and is 34 high, so it hangs 8 over the body.
  canvas.stroke_rect(lid, _look.ink.faded(a), 4);
  // The latch hangs from the middle of the lower edge; a bolt at each end.
  canvas.fill_rect({SIZE.x / 2 - 34, top + LID_H - 26, 68, 34}, _look.rust.faded(a));
  for (float x : {52.0f, SIZE.x - 52}) canvas.circle({x, top + LID_H / 2}, 10, _look.ink.faded(a));
}

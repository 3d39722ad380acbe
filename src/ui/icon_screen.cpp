#include "ui/icon_screen.h"

#include <algorithm>

#include "device/art.h"
#include "device/console.h"
#include "device/shot_switch.h"
#include "kit/scene_tree.h"

namespace {
// Proportions of the icon's side. The frame and the bar stay thick enough to
// read at 16 pixels; the letter fills most of the frame.
constexpr float FRAME_INSET = 0.07f;
constexpr float FRAME_WIDTH = 0.05f;
constexpr float LETTER_SIZE = 0.78f;
// Where the letter's baseline and the bar sit, from the square's top.
constexpr float BASELINE = 0.65f;
constexpr float BAR_TOP = 0.71f;
constexpr float BAR_WIDTH = 0.52f;
constexpr float BAR_HEIGHT = 0.075f;
// A maskable icon's launcher keeps at least the centred circle of 80 % of the
// side. The frame's outer corners (7 % in, and half the stroke out) would
// touch that circle at 0.62 of the side; 0.6 leaves them a margin.
constexpr float MASKABLE_SCALE = 0.6f;
}  // namespace

IconScreen::IconScreen(Globals& g)
    : Node("Icon"),
      _sand(g.art.color("sand")),
      _rust(g.art.color("rust")),
      _font(g.art.font("heavy")) {
  fixed_text = true;  // the letter is the icon
  if (std::find(g.args.begin(), g.args.end(), MASKABLE) != g.args.end()) _scale = MASKABLE_SCALE;
  g.console.ready("icon");
  g.shot.arm();
}

Rect IconScreen::square() const {
  // The screen is boxed to the canvas and centred in the window; the window
  // may be wider than the box (a square window is), so the icon is measured
  // from the window's size, not from the box.
  const Vec2 window = tree() ? tree()->size() : size();
  const float side = std::min(window.x, window.y) * _scale;
  const Vec2 centre = size() * 0.5f;
  return {centre.x - side / 2, centre.y - side / 2, side, side};
}

void IconScreen::draw(Canvas& canvas) const {
  const Rect q = square();
  const float s = q.w;
  if (s <= 0) return;
  const float inset = s * FRAME_INSET;
  canvas.stroke_rect({q.x + inset, q.y + inset, s - 2 * inset, s - 2 * inset}, _sand,
                     s * FRAME_WIDTH);

  const float size = s * LETTER_SIZE;
  const float width = tree() ? tree()->picture_metrics().width(_font, size, "G") : size * 0.7f;
  canvas.text({q.x + (s - width) / 2, q.y + s * BASELINE}, _font, size, _sand, "G");

  const float bar = s * BAR_WIDTH;
  canvas.fill_rect({q.x + (s - bar) / 2, q.y + s * BAR_TOP, bar, s * BAR_HEIGHT}, _rust);
}

/*
 * Draws the poker table's felt, pot chips, street bets and dealer button from plain shapes. The
 * constructors copy their colours out of Art, so drawing needs no palette lookup, but a piece
 * already built keeps the colours it started with. Lettering is left to child labels made in the
 * constructors, and draw() paints the shapes from the node's current size.
 */
#include "games/poker/table_pieces.h"

#include <algorithm>

#include "device/art.h"

TableSurface::TableSurface(const Art& art)
    : Node("TableSurface"),
      _ink(art.color("ink")),
      _sand(art.color("sand")),
      _rust(art.color("rust")) {
  // The felt never moves and changes only with the palette: one picture,
  // copied (mostly unblended) every frame, instead of its frames and studs.
  cached = true;
}

void TableSurface::draw(Canvas& canvas) const {
  const Rect r{0, 0, size().x, size().y};
  canvas.fill_rect(r, _ink);
  canvas.stroke_rect(r, _sand, FRAME_W);
  const Rect inner{INNER_INSET, INNER_INSET, r.w - 2 * INNER_INSET, r.h - 2 * INNER_INSET};
  canvas.stroke_rect(inner, _rust.with_alpha(0.8f), INNER_W);
  // A stud in each corner, between the two frames.
  const float c = (FRAME_W + INNER_INSET) / 2 + 1;
  // c is (8 + 22) / 2 + 1 = 16, so a stud of radius 10 reaches from 6 to 26 in from its two edges.
  for (Vec2 at : {Vec2{c, c}, Vec2{r.w - c, c}, Vec2{c, r.h - c}, Vec2{r.w - c, r.h - c}})
    canvas.circle(at, STUD_R, _sand);
}

ChipStack::ChipStack(const Art& art)
    : Node("PotChips"), _rust(art.color("rust")), _sand(art.color("sand")), _ink(art.color("ink")) {
  // Room for a full stack whatever count is: 14 + 8 * 11 = 102 high.
  min_size_custom = {CHIP_W, CHIP_H + STEP * (MAX_CHIPS - 1)};
}

int ChipStack::chips_for(int64_t pot, int64_t bb) {
  if (pot <= 0) return 0;
  // A big blind of zero or less counts as 1, which keeps the division below from dividing by zero.
  const int64_t per = 3 * std::max<int64_t>(1, bb);
  // Rounds up: with a big blind of 10, per is 30, so a pot of 30 gives 1 chip and 31 gives 2.
  const int64_t n = (pot + per - 1) / per;
  return static_cast<int>(std::min<int64_t>(n, MAX_CHIPS));
}

void ChipStack::draw(Canvas& canvas) const {
  const float left = (size().x - CHIP_W) / 2;
  for (int i = 0; i < count; ++i) {
    // Each chip covers all but the lowest 8 of the one below, so the order must run from the
    // bottom up.
    const float top = size().y - CHIP_H - STEP * static_cast<float>(i);
    const Rect chip{left, top, CHIP_W, CHIP_H};
    canvas.fill_rect(chip, i % 2 == 0 ? _rust : _sand);
    canvas.stroke_rect(chip, _ink.with_alpha(0.6f), 2);
  }
}

BetTag::BetTag(const Art& art, int64_t amount)
    : Node("Bet"), _rust(art.color("rust")), _sand(art.color("sand")) {
  _amount = &add<Label>("BetAmount", std::to_string(amount));
  art.style_label(*_amount, 26, "mono", "sand");
  _amount->v_align = VAlign::center;
  _amount->anchor_bottom = 1;
  _amount->offset_left = 2 * CHIP_R + 10;
  _amount->offset_right = 2 * CHIP_R + 10 + 200;
}

void BetTag::draw(Canvas& canvas) const {
  const Vec2 c{CHIP_R, size().y / 2};
  canvas.circle(c, CHIP_R, _rust);
  canvas.ring(c, CHIP_R, _sand, 3);
  canvas.ring(c, CHIP_R * 0.55f, _sand.with_alpha(0.7f), 2);
}

DealerButton::DealerButton(const Art& art) : Node("DealerButton"), _sand(art.color("sand")) {
  Label& d = add<Label>("DealerMark", "D");
  art.style_label(d, 26, "heavy", "ink");
  d.h_align = HAlign::center;
  d.v_align = VAlign::center;
  d.fill_parent();
}

void DealerButton::draw(Canvas& canvas) const {
  canvas.fill_rect({0, 0, size().x, size().y}, _sand);
}

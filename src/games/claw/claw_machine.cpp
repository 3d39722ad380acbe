#include "games/claw/claw_machine.h"

#include <string>

#include "kit/scene_tree.h"

ClawMachine::ClawMachine(const ClawLook& look) : Node("ClawMachine"), _look(look) {
  taps = Taps::pass;
  fixed_text = true;  // the prizes' figures and the chute's word are painted on
}

float ClawMachine::cell(int64_t slots) {
  return slots > 0 ? PIT_W / static_cast<float>(slots) : PIT_W;
}

void ClawMachine::draw(Canvas& canvas) const {
  draw_cabinet(canvas);

  const auto n = static_cast<int64_t>(_look.shown.size());
  const float c = cell(n);
  const bool carrying = _look.carry != Carry::none;
  for (int64_t i = 0; i < n; ++i) {
    const float left = PIT_X0 + static_cast<float>(i) * c;
    const float mark = c * static_cast<float>(_look.centre_frac);
    canvas.fill_rect({left + (c - mark) / 2, 702, mark, 14}, _look.rust);
    if (carrying && i == _look.carried_slot) continue;
    draw_prize(canvas, {left + PRIZE_GAP / 2, PRIZE_TOP}, _look.shown[static_cast<size_t>(i)]);
  }

  if (!_look.busy) {
    canvas.fill_rect({_look.head_x - 1, TIPS_AT_REST, 2, 534 - TIPS_AT_REST},
                     _look.sand.faded(0.3f));
  }
  const float hy = HEAD_REST + DEPTH_PX * _look.depth;
  if (_look.carry == Carry::hanging) {
    draw_prize(canvas, {_look.head_x - (c - PRIZE_GAP) / 2, hy + JAW}, _look.carried_value);
  } else if (_look.carry == Carry::falling) {
    draw_prize(canvas, _look.free_at, _look.carried_value);
  }
  draw_head(canvas, hy);
}

void ClawMachine::draw_cabinet(Canvas& canvas) const {
  const float w = size().x;
  canvas.fill_rect({0, 0, w, size().y}, _look.ink);
  canvas.stroke_rect({0, 0, w, size().y}, _look.sand, 6);
  const Rect rail{20, 30, w - 40, 20};
  canvas.fill_rect(rail, _look.rust);
  canvas.stroke_rect(rail, _look.sand, 3);
  canvas.fill_rect({20, 720, w - 40, 8}, _look.sand);

  const Rect chute{20, 480, 130, 240};
  canvas.fill_rect(chute, _look.rust.faded(0.35f));
  canvas.stroke_rect(chute, _look.sand, 4);
  if (!tree()) return;
  const std::string word = "CHUTE";
  const float word_w = tree()->picture_metrics().width(_look.mono, 24, word);
  canvas.text({chute.x + (chute.w - word_w) / 2, 760}, _look.mono, 24, _look.sand, word);
}

void ClawMachine::draw_head(Canvas& canvas, float hy) const {
  const float x = _look.head_x;
  canvas.line({x, 40}, {x, hy - 24}, _look.sand, 4);
  canvas.fill_rect({x - 14, 34, 28, 14}, _look.sand);
  const Rect block{x - 36, hy - 26, 72, 52};
  canvas.fill_rect(block, _look.ink);
  canvas.stroke_rect(block, _look.sand, 4);
  const float spread = 62 * (1 - _look.jaw) + 30 * _look.jaw;
  for (float side : {-1.0f, 1.0f}) {
    const Vec2 knee{x + side * spread, hy + JAW};
    canvas.line({x + side * 30, hy + 20}, knee, _look.sand, 9);
    canvas.line(knee, {x + side * (spread - 16), hy + 100}, _look.sand, 9);
  }
}

void ClawMachine::draw_prize(Canvas& canvas, Vec2 top_left, int64_t value) const {
  const float w = cell(static_cast<int64_t>(_look.shown.size())) - PRIZE_GAP;
  const Rect r{top_left.x, top_left.y, w, PRIZE_H};
  const bool top = value == _look.top_value;
  canvas.fill_rect(r, top ? _look.rust : _look.ink);
  canvas.stroke_rect(r, _look.sand, 4);
  canvas.stroke_rect({r.x + 10, r.y + 10, r.w - 20, r.h - 20}, _look.sand.faded(0.35f), 2);
  for (float cx : {r.x + 16, r.right() - 16})
    canvas.fill_rect({cx - 5, r.y + 11, 10, 10}, _look.sand);
  if (!tree()) return;
  const std::string amount = std::to_string(value * _look.bet);
  const float aw = tree()->picture_metrics().width(_look.heavy, 64, amount);
  canvas.text({r.x + (w - aw) / 2, r.y + 88}, _look.heavy, 64, top ? _look.ink : _look.sand,
              amount);
}

#include "kit/button.h"

#include "kit/scene_tree.h"

Button::Button(std::string node_name, std::string t)
    : Node(std::move(node_name)), text(std::move(t)) {
  taps = Taps::stop;
  tap_guard = TapGuard::full;  // one tap, one act: a quick second tap is the same tap
  for (Color& c : text_colors) c = {1, 1, 1, 1};
}

ButtonState Button::state() const {
  if (shown_state) return *shown_state;
  // A button the tap guard holds would drop a tap: it looks disabled until
  // it takes one, so that what a player sees ready is what works.
  if (disabled || tap_guarded()) return ButtonState::disabled;
  if (_held && _inside) return ButtonState::pressed;
  if (_hovered) return ButtonState::hovered;
  return ButtonState::idle;
}

Vec2 Button::content_min_size() const {
  const FrameStyle& f = frames[static_cast<int>(ButtonState::idle)];
  float w = 0, h = font_size;
  if (tree()) {
    w = text_metrics().width(font, font_size, text);
    h = text_metrics().line_height(font, font_size);
  }
  return {w + f.margin_left + f.margin_right, h + f.margin_top + f.margin_bottom};
}

float Button::children_opacity() const {
  return !disabled && tap_guarded() ? GUARDED_INNER_OPACITY : 1.0f;
}

const FrameStyle& Button::draw_frame(Canvas& canvas) const {
  const FrameStyle& f = frames[static_cast<int>(state())];
  const Rect r{0, 0, size().x, size().y};
  canvas.fill_rect(r, f.face);
  if (f.border_width > 0) canvas.stroke_rect(r, f.border, f.border_width);
  return f;
}

void Button::draw(Canvas& canvas) const {
  const int s = static_cast<int>(state());
  const FrameStyle& f = draw_frame(canvas);
  if (text.empty() || !tree()) return;
  const FontMetrics& m = text_metrics();
  const float w = m.width(font, font_size, text);
  const float lh = m.line_height(font, font_size);
  // Centred in the area inside the margins, one line.
  const float inner_x = f.margin_left, inner_w = size().x - f.margin_left - f.margin_right;
  const float inner_y = f.margin_top, inner_h = size().y - f.margin_top - f.margin_bottom;
  const float top = inner_y + (inner_h - lh) / 2;
  canvas.text({inner_x + (inner_w - w) / 2, top + m.ascent(font, font_size)}, font, font_size,
              text_colors[s], text);
}

void Button::pointer_down(Vec2) {
  if (disabled) return;
  _held = true;
  _inside = true;
  down.emit();
  if (fires == Fire::on_press) {
    tapped();  // before the emit, which may free the screen
    pressed.emit();
  }
}

void Button::pointer_drag(Vec2 local, Vec2) {
  _inside = Rect{0, 0, size().x, size().y}.contains(local);
}

void Button::pointer_up(Vec2, bool inside) {
  const bool was_held = _held;
  _held = false;
  if (!was_held || !inside || disabled || fires != Fire::on_release) return;
  // The tree outlives its buttons; this one may be gone once `pressed` ran.
  SceneTree* t = tree();
  pressed.emit();
  if (t) t->button_tapped.emit();
}

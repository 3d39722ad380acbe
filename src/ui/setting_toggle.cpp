#include "ui/setting_toggle.h"

#include "device/art.h"
#include "device/haptic.h"
#include "kit/scene_tree.h"

namespace {
constexpr float KNOB_INSET = 8;
}  // namespace

SettingToggle::SettingToggle(Globals& g, std::string key, std::string caption, ToggleWidth width)
    : Button("Toggle_" + key, std::move(caption)), _g(g), _key(std::move(key)), _width(width) {
  _g.art.style_button(*this);
  font_size = width == ToggleWidth::full ? 36 : 30;
  min_size_custom.y = ROW_H;
  listen(down, [this] { _g.art.punch(*this); });
  listen(pressed, [this] { flip(); });
}

bool SettingToggle::on() const {
  return _g.services.settings.flag(_key);
}

void SettingToggle::flip() {
  Settings& settings = _g.services.settings;
  settings.set_value(_key, !settings.flag(_key));
  settings.apply();
  // After the store, so that turning vibration off is already silent.
  _g.haptic.tick();
}

Rect SettingToggle::track_rect() const {
  const bool full = _width == ToggleWidth::full;
  const Vec2 track = full ? TRACK : HALF_TRACK;
  const float right_in = full ? 28 : 14;
  return {size().x - right_in - track.x, (size().y - track.y) / 2, track.x, track.y};
}

void SettingToggle::draw(Canvas& canvas) const {
  const int s = static_cast<int>(state());
  const FrameStyle& f = draw_frame(canvas);
  if (tree()) {
    // The caption left-aligned inside the margin, vertically centred.
    const FontMetrics& m = text_metrics();
    const float lh = m.line_height(font, font_size);
    canvas.text({f.margin_left, (size().y - lh) / 2 + m.ascent(font, font_size)}, font, font_size,
                text_colors[s], text);
  }
  const Art& art = _g.art;
  const Rect track = track_rect();
  const bool lit = on();
  canvas.fill_rect(track, lit ? art.color("sand") : art.alpha("sand", 0.35f));
  const float side = track.h - 2 * KNOB_INSET;
  const float x = lit ? track.right() - KNOB_INSET - side : track.x + KNOB_INSET;
  canvas.fill_rect({x, track.y + KNOB_INSET, side, side}, art.color("rust"));
}

#include "games/salvage/tier_button.h"

#include <algorithm>

#include "kit/scene_tree.h"

TierButton::TierButton(std::string t, double zone, Color strip, Color band)
    : Button(t, t),
      _zone(static_cast<float>(std::clamp(zone, 0.0, 1.0))),
      _strip(strip),
      _band(band) {}

Vec2 TierButton::content_min_size() const {
  Vec2 size = Button::content_min_size();
  size.x += GAUGE_W + GAUGE_GAP;
  return size;
}

void TierButton::draw(Canvas& canvas) const {
  const int s = static_cast<int>(state());
  const FrameStyle& f = draw_frame(canvas);

  const Rect strip{size().x - f.margin_right - GAUGE_W, (size().y - GAUGE_H) / 2, GAUGE_W, GAUGE_H};
  canvas.fill_rect(strip, _strip);
  const float band = GAUGE_W * _zone;
  canvas.fill_rect({strip.x + (GAUGE_W - band) / 2, strip.y, band, GAUGE_H},
                   disabled ? _band.faded(0.35f) : _band);

  if (text.empty() || !tree()) return;
  const FontMetrics& m = text_metrics();
  const float lh = m.line_height(font, font_size);
  const float top = f.margin_top + (size().y - f.margin_top - f.margin_bottom - lh) / 2;
  canvas.text({f.margin_left, top + m.ascent(font, font_size)}, font, font_size, text_colors[s],
              text);
}

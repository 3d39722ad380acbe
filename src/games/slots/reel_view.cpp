#include "games/slots/reel_view.h"

#include <algorithm>
#include <cmath>

#include "kit/scene_tree.h"

namespace {
constexpr float GLYPH_SIZE = 150;
constexpr float FADE_PER_CELL = 0.45f;
}  // namespace

ReelView::ReelView(std::string node_name, std::vector<std::string> glyphs, Look look)
    : Node(std::move(node_name)), _glyphs(std::move(glyphs)), _look(std::move(look)) {
  min_size_custom = {REEL_W, 3 * CELL};
  fixed_text = true;  // the symbols fill their cells
}

int64_t ReelView::wrap(int64_t k) const {
  const int64_t n = length();
  if (n == 0) return 0;
  return ((k % n) + n) % n;
}

const std::string& ReelView::glyph_on_line() const {
  static const std::string none;
  if (_glyphs.empty()) return none;
  return _glyphs[static_cast<size_t>(wrap(static_cast<int64_t>(std::lround(pos))))];
}

void ReelView::draw(Canvas& canvas) const {
  const Rect window{0, 0, size().x, size().y};
  canvas.fill_rect(window, _look.face);
  canvas.push_clip(window);
  if (!_glyphs.empty() && tree()) {
    const FontMetrics& m = tree()->picture_metrics();
    const float mid = window.h / 2;
    // The positions run below zero while the reel turns: the floor (not the
    // truncation toward zero) keeps the row above the pay line filled.
    const double whole = std::floor(static_cast<double>(pos));
    const float ascent = m.ascent(_look.font, GLYPH_SIZE);
    const float line_h = m.line_height(_look.font, GLYPH_SIZE);
    for (int64_t k = static_cast<int64_t>(whole) - 1; k <= static_cast<int64_t>(whole) + 2; ++k) {
      const float offset = static_cast<float>(static_cast<double>(k) - pos) * CELL;
      const float centre = mid + offset;
      if (centre < -CELL || centre > window.h + CELL) continue;
      const float alpha = std::clamp(1 - std::abs(offset) / CELL * FADE_PER_CELL, 0.3f, 1.0f);
      const std::string& glyph = _glyphs[static_cast<size_t>(wrap(k))];
      const float w = m.width(_look.font, GLYPH_SIZE, glyph);
      canvas.text({(window.w - w) / 2, centre - line_h / 2 + ascent}, _look.font, GLYPH_SIZE,
                  _look.glyph.faded(alpha), glyph);
    }
  }
  canvas.pop_clip();
  canvas.fill_rect({0, 0, window.w, BAND}, _look.band);
  canvas.fill_rect({0, window.h - BAND, window.w, BAND}, _look.band);
  canvas.fill_rect({0, window.h / 2 - 3, window.w, 6}, _look.line.faded(line_opacity));
}

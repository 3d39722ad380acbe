#include "games/poker/fit_button.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "kit/scene_tree.h"

namespace {
std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  if (lines.empty()) lines.emplace_back();
  return lines;
}
}  // namespace

float FitButton::fitted_size() const {
  if (!tree()) return font_size;
  const FontMetrics& m = text_metrics();
  const FrameStyle& f = frames[static_cast<int>(ButtonState::idle)];
  const auto lines = split_lines(text);
  float widest = 0;
  for (const std::string& l : lines) widest = std::max(widest, m.width(font, font_size, l));
  const float room_w = size().x - f.margin_left - f.margin_right;
  const float room_h = size().y - f.margin_top - f.margin_bottom;
  const float tall = m.line_height(font, font_size) * static_cast<float>(lines.size());
  float k = 1;
  if (widest > room_w && widest > 0) k = std::min(k, room_w / widest);
  if (tall > room_h && tall > 0) k = std::min(k, room_h / tall);
  return font_size * std::max(MIN_SHRINK, k);
}

Vec2 FitButton::content_min_size() const {
  const FrameStyle& f = frames[static_cast<int>(ButtonState::idle)];
  float h = font_size;
  if (tree()) {
    h = text_metrics().line_height(font, font_size) * static_cast<float>(split_lines(text).size());
  }
  return {f.margin_left + f.margin_right, h + f.margin_top + f.margin_bottom};
}

void FitButton::draw(Canvas& canvas) const {
  const int s = static_cast<int>(state());
  const FrameStyle& f = draw_frame(canvas);
  if (text.empty() || !tree()) return;
  const FontMetrics& m = text_metrics();
  const float px = fitted_size();
  const auto lines = split_lines(text);
  const float lh = m.line_height(font, px);
  const float inner_x = f.margin_left, inner_w = size().x - f.margin_left - f.margin_right;
  const float inner_y = f.margin_top, inner_h = size().y - f.margin_top - f.margin_bottom;
  float top = inner_y + (inner_h - lh * static_cast<float>(lines.size())) / 2;
  for (const std::string& line : lines) {
    const float w = m.width(font, px, line);
    canvas.text({inner_x + (inner_w - w) / 2, top + m.ascent(font, px)}, font, px, text_colors[s],
                line);
    top += lh;
  }
}

void fit_label(Label& label, float size, float width) {
  label.font_size = size;
  label.fit_width = width;
}

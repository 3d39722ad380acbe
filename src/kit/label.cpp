/*
 * Breaks text into lines, sets it smaller where a width limit asks for it, and draws it by
 * baseline. Sizing, measuring and drawing go through `shaped`, which keeps its last result, so
 * they agree on lines and size. Metrics come from the tree, so outside one the public methods fall
 * back to the raw text and `font_size`, or draw nothing.
 */
#include "kit/label.h"

#include <algorithm>

#include "kit/scene_tree.h"
#include "kit/text_wrap.h"

Label::Label(std::string node_name, std::string t)
    : Node(std::move(node_name)), text(std::move(t)) {}

const Label::Shaped& Label::shaped() const {
  const FontMetrics& m = text_metrics();
  const float width = wrap ? std::max(1.0f, size().x) : 0;
  // Wrapping rules out shrinking, and `shrink` takes precedence over `fit_width`; 0 means no
  // limit.
  const float fit = wrap ? 0 : shrink ? std::max(1.0f, size().x) : fit_width;
  Shaped& s = _shaped;
  if (s.metrics == &m && s.generation == m.generation() && s.font_size == font_size &&
      s.wrap_width == width && s.fit_width == fit && s.text == text && s.font == font)
    return s;
  s.metrics = &m;
  s.generation = m.generation();
  s.text = text;
  s.font = font;
  s.font_size = font_size;
  s.wrap_width = width;
  s.fit_width = fit;
  s.size = font_size;
  s.lines = wrap_words(text, width,
                       [&](std::string_view part) { return m.width(font, font_size, part); });
  const auto measure = [&] {
    s.widths.clear();
    s.widest = 0;
    for (const auto& line : s.lines) {
      s.widths.push_back(m.width(font, s.size, line));
      s.widest = std::max(s.widest, s.widths.back());
    }
  };
  measure();
  // Widths follow the size nearly in proportion; hinting may leave a line a
  // hair wide, which the next try takes off.
  for (int tries = 0; fit > 0 && s.widest > fit && tries < 4; ++tries) {
    s.size *= fit / s.widest * (tries == 0 ? 1.0f : 0.99f);
    measure();
  }
  return s;
}

float Label::drawn_size() const {
  return tree() ? shaped().size : font_size;
}

std::vector<std::string> Label::lines() const {
  if (!tree()) return {text};
  return shaped().lines;
}

float Label::line_height() const {
  return tree() ? text_metrics().line_height(font, drawn_size()) : font_size;
}

Vec2 Label::content_min_size() const {
  if (!tree() || text.empty()) return {0, text.empty() ? 0 : font_size};
  const Shaped& s = shaped();
  // A wrapped or shrunk label takes its width from its layout, so asking for one here would feed
  // its own size back into it.
  return {wrap || shrink ? 0 : s.widest, line_height() * static_cast<float>(s.lines.size())};
}

void Label::draw(Canvas& canvas) const {
  if (!tree() || text.empty()) return;
  const FontMetrics& m = text_metrics();
  const Shaped& s = shaped();
  const auto& ls = s.lines;
  const float lh = line_height();
  const float block = lh * static_cast<float>(ls.size());
  float top = 0;
  if (v_align == VAlign::center) top = (size().y - block) / 2;
  if (v_align == VAlign::bottom) top = size().y - block;
  const float ascent = m.ascent(font, s.size);
  for (size_t i = 0; i < ls.size(); ++i) {
    const float w = s.widths[i];
    float x = 0;
    if (h_align == HAlign::center) x = (size().x - w) / 2;
    if (h_align == HAlign::right) x = size().x - w;
    canvas.text({x, top + ascent + lh * static_cast<float>(i)}, font, s.size, color, ls[i]);
  }
}

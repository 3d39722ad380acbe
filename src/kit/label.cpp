#include "kit/label.h"

#include <algorithm>

#include "kit/scene_tree.h"
#include "kit/text_wrap.h"

Label::Label(std::string node_name, std::string t)
    : Node(std::move(node_name)), text(std::move(t)) {}

std::vector<std::string> Label::lines() const {
  if (!tree()) return {text};
  const FontMetrics& m = tree()->metrics();
  return wrap_words(text, wrap ? std::max(1.0f, size().x) : 0,
                    [&](std::string_view s) { return m.width(font, font_size, s); });
}

float Label::line_height() const {
  return tree() ? tree()->metrics().line_height(font, font_size) : font_size;
}

Vec2 Label::content_min_size() const {
  if (!tree() || text.empty()) return {0, text.empty() ? 0 : font_size};
  const auto ls = lines();
  float widest = 0;
  if (!wrap) {
    for (const auto& l : ls) widest = std::max(widest, tree()->metrics().width(font, font_size, l));
  }
  return {widest, line_height() * static_cast<float>(ls.size())};
}

void Label::draw(Canvas& canvas) const {
  if (!tree() || text.empty()) return;
  const FontMetrics& m = tree()->metrics();
  const auto ls = lines();
  const float lh = line_height();
  const float block = lh * static_cast<float>(ls.size());
  float top = 0;
  if (v_align == VAlign::center) top = (size().y - block) / 2;
  if (v_align == VAlign::bottom) top = size().y - block;
  const float ascent = m.ascent(font, font_size);
  for (size_t i = 0; i < ls.size(); ++i) {
    const float w = m.width(font, font_size, ls[i]);
    float x = 0;
    if (h_align == HAlign::center) x = (size().x - w) / 2;
    if (h_align == HAlign::right) x = size().x - w;
    canvas.text({x, top + ascent + lh * static_cast<float>(i)}, font, font_size, color, ls[i]);
  }
}

#include "kit/scroll.h"

#include <algorithm>

Scroll::Scroll(std::string node_name, float spacing) : Node(std::move(node_name)) {
  clip = true;
  taps = Taps::stop;
  _content = &add<Box>("content", Axis::vertical, spacing);
}

float Scroll::max_offset() const {
  return std::max(0.0f, _content->min_size().y - size().y);
}

void Scroll::scroll_to(float offset) {
  _offset = std::clamp(offset, 0.0f, max_offset());
}

void Scroll::layout_children() {
  _offset = std::clamp(_offset, 0.0f, max_offset());
  const float h = std::max(size().y, _content->min_size().y);
  _content->set_layout_rect({0, -_offset, size().x, h});
}

void Scroll::pointer_drag(Vec2, Vec2 delta) {
  scroll_to(_offset - delta.y);
}

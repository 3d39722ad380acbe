#include "kit/scroll.h"

#include <algorithm>

namespace {
// Drawn over the list (after it): bands of the fade colour, opaque at the
// edge and clear at `fade_h` from it, on each edge with more beyond it.
class ScrollEdges : public Node {
 public:
  explicit ScrollEdges(const Scroll& list) : Node("Edges"), _list(list) {}
  void draw(Canvas& canvas) const override {
    if (_list.fade.a <= 0) return;
    constexpr int BANDS = 12;
    const float w = size().x;
    const float band = _list.fade_h / BANDS;
    for (int i = 0; i < BANDS; ++i) {
      Color c = _list.fade;
      c.a *= 1.0f - static_cast<float>(i) / BANDS;
      const float from_edge = static_cast<float>(i) * band;
      if (_list.more_above()) canvas.fill_rect({0, from_edge, w, band}, c);
      if (_list.more_below()) canvas.fill_rect({0, size().y - from_edge - band, w, band}, c);
    }
  }

 private:
  const Scroll& _list;
};
}  // namespace

Scroll::Scroll(std::string node_name, float spacing) : Node(std::move(node_name)) {
  clip = true;
  taps = Taps::stop;
  _content = &add<Box>("content", Axis::vertical, spacing);
  _edges = &add<ScrollEdges>(*this);
  _edges->z = 1;
}

void Scroll::keep_above(const Node& below, float gap) {
  _below = &below;
  _gap = gap;
}

Vec2 Scroll::content_min_size() const {
  if (!_below) return Node::content_min_size();
  // The room down to `below` as it was laid out last (layout runs again
  // until nothing moves).
  const float room = _below->rect().y - _gap - rect().y;
  return {0, std::max(0.0f, std::min(_content->min_size().y, room))};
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
  _edges->set_layout_rect({0, 0, size().x, size().y});
}

void Scroll::pointer_drag(Vec2, Vec2 delta) {
  scroll_to(_offset - delta.y);
}

#include "kit/box.h"

#include <algorithm>

Box::Box(std::string node_name, Axis a, float gap, Direction dir)
    : Node(std::move(node_name)), axis(a), spacing(gap), direction(dir) {}

namespace {
float main_of(Vec2 v, Axis a) {
  return a == Axis::horizontal ? v.x : v.y;
}
float cross_of(Vec2 v, Axis a) {
  return a == Axis::horizontal ? v.y : v.x;
}
}  // namespace

Vec2 Box::content_min_size() const {
  float along = 0, across = 0;
  int shown = 0;
  for (const auto& c : children()) {
    if (!c->visible) continue;
    const Vec2 m = c->min_size();
    along += main_of(m, axis);
    across = std::max(across, cross_of(m, axis));
    ++shown;
  }
  if (shown > 1) along += spacing * static_cast<float>(shown - 1);
  return axis == Axis::horizontal ? Vec2{along, across} : Vec2{across, along};
}

void Box::layout_children() {
  std::vector<Node*> shown;
  for (const auto& c : children()) {
    if (c->visible) shown.push_back(c.get());
  }
  if (shown.empty()) return;
  const float length = main_of(size(), axis), breadth = cross_of(size(), axis);
  float used = spacing * static_cast<float>(shown.size() - 1);
  float ratios = 0;
  for (Node* c : shown) {
    used += main_of(c->min_size(), axis);
    if (c->stretch) ratios += c->stretch_ratio;
  }
  const float spare = std::max(0.0f, length - used);
  float pos = 0;
  if (ratios == 0) {
    if (align == Align::center) pos = spare / 2;
    if (align == Align::end) pos = spare;
  }
  for (Node* c : shown) {
    const Vec2 m = c->min_size();
    float along = main_of(m, axis);
    if (ratios > 0 && c->stretch) along += spare * c->stretch_ratio / ratios;
    float across = breadth, at = 0;
    if (c->cross != Align::fill) {
      across = std::min(breadth, cross_of(m, axis));
      if (c->cross == Align::center) at = (breadth - across) / 2;
      if (c->cross == Align::end) at = breadth - across;
    }
    float start = pos;
    if (axis == Axis::horizontal && direction == Direction::right_to_left) {
      start = length - pos - along;
    }
    if (axis == Axis::horizontal) {
      c->set_layout_rect({start, at, along, across});
    } else {
      c->set_layout_rect({at, start, across, along});
    }
    pos += along + spacing;
  }
}

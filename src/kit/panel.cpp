/*
 * Paints the background first, then the border over it.
 */
#include "kit/panel.h"

Panel::Panel(std::string node_name, Color fill_color)
    : Node(std::move(node_name)), fill(fill_color) {}

void Panel::draw(Canvas& canvas) const {
  // Local units: the tree has already pushed this node's transform.
  const Rect r{0, 0, size().x, size().y};
  if (!pattern.empty()) {
    canvas.pattern(r, pattern, Color{1, 1, 1, fill.a});
  } else {
    canvas.fill_rect(r, fill);
  }
  if (border_width > 0) canvas.stroke_rect(r, border, border_width);
}

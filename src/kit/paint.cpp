/*
 * Draws through the stored callback; an empty one draws nothing.
 */
#include "kit/paint.h"

Paint::Paint(std::string node_name, Painter p)
    : Node(std::move(node_name)), painter(std::move(p)) {}

void Paint::draw(Canvas& canvas) const {
  if (painter) painter(canvas, *this);
}

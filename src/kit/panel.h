#pragma once
// A rectangle: a fill colour (or a named pattern image tinted by it) and an
// optional border drawn inside its edges.
#include <string>

#include "kit/node.h"

class Panel : public Node {
 public:
  explicit Panel(std::string name = "", Color fill = {0, 0, 0, 0});
  Color fill;
  Color border{0, 0, 0, 0};
  float border_width = 0;
  /// The image repeated over the rectangle instead of a flat fill ("" for
  /// none); it is drawn in its own colours at the fill's opacity.
  std::string pattern;
  void draw(Canvas& canvas) const override;
};

#pragma once
// Widgets in rows of `columns` equal-width cells; each row is as tall as its
// tallest child.
#include "kit/node.h"

class Grid : public Node {
 public:
  Grid(std::string name, int columns, float h_spacing = 0, float v_spacing = 0);
  int columns;
  float h_spacing;
  float v_spacing;
  Vec2 content_min_size() const override;
  void layout_children() override;

 private:
  std::vector<float> row_heights() const;
};

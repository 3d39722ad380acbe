#pragma once
// A row or column of widgets with spacing. Along the box, each child gets its
// minimum size and the stretching ones share what is left by their ratios;
// with none stretching, `align` places the group. A mirrored row lays its
// first child at the right.
#include "kit/node.h"

enum class Axis { horizontal, vertical };
enum class Direction { left_to_right, right_to_left };

class Box : public Node {
 public:
  Box(std::string name, Axis axis, float spacing = 0, Direction dir = Direction::left_to_right);
  Axis axis;
  float spacing;
  Direction direction;
  /// Where the children go along the box when none stretches.
  Align align = Align::begin;

  Vec2 content_min_size() const override;
  void layout_children() override;
};

#pragma once
// A text widget: one font, size and colour; aligned left, centre or right;
// optionally word-wrapped to its width. Text lines are placed by baseline.
#include <string>
#include <vector>

#include "kit/node.h"

enum class HAlign { left, center, right };
enum class VAlign { top, center, bottom };

class Label : public Node {
 public:
  explicit Label(std::string name = "", std::string text = "");
  std::string text;
  std::string font = "heavy";
  float font_size = 48;
  Color color{1, 1, 1, 1};
  HAlign h_align = HAlign::left;
  VAlign v_align = VAlign::top;
  /// Breaks lines at word boundaries to fit the width.
  bool wrap = false;

  /// The lines as drawn at the current width.
  std::vector<std::string> lines() const;
  Vec2 content_min_size() const override;
  void draw(Canvas& canvas) const override;

 private:
  float line_height() const;
};

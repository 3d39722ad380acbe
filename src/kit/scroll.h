#pragma once
// A vertically scrolling list: its children are laid out in a column as wide
// as the list, clipped to it, and moved by dragging or by the wheel.
#include "kit/box.h"

class Scroll : public Node {
 public:
  explicit Scroll(std::string name = "", float spacing = 0);
  /// The column that holds the list's widgets; add them here.
  Box& content() { return *_content; }
  /// How far the content is scrolled (0 at the top).
  float offset() const { return _offset; }
  void scroll_to(float offset);
  /// The largest offset the content allows.
  float max_offset() const;
  /// Units moved per wheel notch.
  float wheel_step = 90;

  void layout_children() override;
  bool scrolls() const override { return true; }
  void pointer_drag(Vec2 local, Vec2 delta) override;
  void wheel(float steps) override { scroll_to(_offset + steps * wheel_step); }

 private:
  Box* _content;
  float _offset = 0;
};

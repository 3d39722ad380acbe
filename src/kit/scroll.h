#pragma once
// A vertically scrolling list: its children are laid out in a column as wide
// as the list, clipped to it, and moved by dragging or by the wheel. Where
// more of the list lies beyond an edge, that edge fades out, as lists on a
// phone do, so a row cut at the fold reads as "there is more".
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
  /// The colour an edge with more beyond it fades into (transparent: no fade),
  /// and how tall the fade is.
  Color fade{0, 0, 0, 0};
  float fade_h = 110;
  /// Whether there is more of the list above, or below, what shows.
  bool more_above() const { return _offset > 0.5f; }
  bool more_below() const { return _offset < max_offset() - 0.5f; }

  /// Makes the list as tall as its content but no taller than reaches
  /// `gap` units above the top of `below`, a sibling laid out in the same
  /// parent (the controls under a column of lines): what does not fit scrolls.
  void keep_above(const Node& below, float gap);
  Vec2 content_min_size() const override;

  void layout_children() override;
  bool scrolls() const override { return true; }
  void pointer_drag(Vec2 local, Vec2 delta) override;
  void wheel(float steps) override { scroll_to(_offset + steps * wheel_step); }

 private:
  Box* _content;
  Node* _edges;
  float _offset = 0;
  const Node* _below = nullptr;
  float _gap = 0;
};

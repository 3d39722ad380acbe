#pragma once
// The player's side of the blackjack table: rows stacked top to bottom in
// playing order, resting on the bottom of the stack's rectangle and growing
// upward. When split hands outgrow the room, the whole stack is scaled down
// so that every row stays on screen, whole and in proportion.
#include "kit/node.h"

class HandStack : public Node {
 public:
  static constexpr float GAP = 24;
  explicit HandStack(std::string name) : Node(std::move(name)) {}

  /// The scale the rows were last laid out at (1 when they fit).
  float fit() const { return _fit; }

  Vec2 content_min_size() const override { return {0, 0}; }
  void layout_children() override;

 private:
  float _fit = 1;
};

#pragma once
// The player's side of the blackjack table: rows stacked top to bottom in
// playing order, resting on the bottom of the stack's rectangle and growing
// upward. Rows keep their full height: when split hands outgrow the room, the
// stack shows the hand in play (and the last one once the round is over),
// with the rows beyond it cut at the stack's edge, where they read as "more".
#include "kit/node.h"

class HandStack : public Node {
 public:
  static constexpr float GAP = 24;
  explicit HandStack(std::string name) : Node(std::move(name)) { clip = true; }

  /// The row (index among the visible children) that must be in view.
  int focus = -1;
  bool more_above() const { return _more_above; }
  bool more_below() const { return _more_below; }

  Vec2 content_min_size() const override { return {0, 0}; }
  void layout_children() override;

 private:
  bool _more_above = false;
  bool _more_below = false;
};

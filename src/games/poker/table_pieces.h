#pragma once
// The small drawn pieces of the poker table: the felt surface with its
// frames and studs, the stack of chips beside the pot, the chip and amount of
// a seat's street bet, and the dealer button. Each only draws; the table view
// places them and sets what they show.
#include <cstdint>
#include <string>

#include "kit/label.h"
#include "kit/node.h"

class Art;

/// An ink panel with a sand frame, an inner rust frame and four sand studs.
class TableSurface : public Node {
 public:
  static constexpr float FRAME_W = 8;
  static constexpr float INNER_INSET = 22;
  static constexpr float INNER_W = 4;
  static constexpr float STUD_R = 10;

  explicit TableSurface(const Art& art);
  void draw(Canvas& canvas) const override;

 private:
  Color _ink, _sand, _rust;
};

/// A stack of flat chips, alternating rust and sand from the bottom, drawn
/// upward from the node's bottom edge.
class ChipStack : public Node {
 public:
  static constexpr float CHIP_W = 56;
  static constexpr float CHIP_H = 14;
  static constexpr float STEP = 8;
  /// The most chips a stack shows.
  static constexpr int MAX_CHIPS = 12;

  explicit ChipStack(const Art& art);
  /// How many chips show for a pot: one per three big blinds, rounded up, at most MAX_CHIPS.
  static int chips_for(int64_t pot, int64_t bb);

  int count = 0;
  void draw(Canvas& canvas) const override;

 private:
  Color _rust, _sand, _ink;
};

/// One seat's street bet: a small rust chip with a sand edge and the amount
/// beside it. The node's width follows the amount.
class BetTag : public Node {
 public:
  static constexpr float CHIP_R = 15;
  static constexpr float HEIGHT = 36;

  BetTag(const Art& art, int64_t amount);
  Label& amount() const { return *_amount; }
  void draw(Canvas& canvas) const override;

 private:
  Color _rust, _sand;
  Label* _amount = nullptr;
};

/// The dealer button: a sand square with an ink "D".
class DealerButton : public Node {
 public:
  static constexpr float SIZE = 36;
  explicit DealerButton(const Art& art);
  void draw(Canvas& canvas) const override;

 private:
  Color _sand;
};

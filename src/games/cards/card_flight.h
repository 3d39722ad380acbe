#pragma once
// A card on its way from the shoe to its place: the card itself, as it will
// show when it lands (face or back), turned by an angle that eases back to
// straight as it lands. The real card widget shows once it has landed.
#include "kit/node.h"

class Card;
struct Globals;

class CardFlight : public Node {
 public:
  /// A flight over the whole of its parent (taps pass through it) of a card
  /// that looks like `look` does now.
  CardFlight(Globals& globals, const Card& look);

  /// Where the card's centre is, its turn in radians and its size, in the
  /// parent's units; the owner moves these while it flies.
  Vec2 center{0, 0};
  float angle = 0;
  Vec2 card_size{150, 210};

  /// Places the flying card from `center`, `angle` and `card_size`.
  void layout_children() override;

 private:
  Card& _card;
};

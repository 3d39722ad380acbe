#pragma once
// A card on its way from the shoe to its place: drawn as a card-sized slab,
// turned by an angle that eases back to straight as it lands. The widget tree
// places nodes without rotation, so the turned card in the air is drawn here
// as a shape, and the real card widget shows once it has landed.
#include "kit/node.h"

class CardFlight : public Node {
 public:
  /// A flight over the whole of its parent (taps pass through it).
  CardFlight(Color face, Color edge);

  /// Where the card's centre is, its turn in radians and its size, in the
  /// parent's units; the owner moves these while it flies.
  Vec2 center{0, 0};
  float angle = 0;
  Vec2 card_size{150, 210};

  void draw(Canvas& canvas) const override;

 private:
  Color _face;
  Color _edge;
};

#pragma once
// One playing card on a table: the face of a card code or, face down, the
// back in the look the player chose in the workshop. It can turn over with a
// short flip: the card narrows to nothing, changes side, and widens again.
#include <string>

#include "device/globals.h"
#include "games/cards/card_art.h"
#include "kit/node.h"

/// Which side of a card shows.
enum class Face { down, up };

class Card : public Node {
 public:
  static constexpr float W = CardArt::W;
  static constexpr float H = CardArt::H;
  /// Each half of a flip, in seconds.
  static constexpr double FLIP_HALF = 0.08;

  /// A card showing its back until `set_card`.
  explicit Card(Globals& globals);

  /// Shows `card` (a code 0..51, or -1 for none) on the side asked, at once;
  /// a flip under way is stopped and the card stands at full width.
  void set_card(int card, Face face = Face::up);
  /// Turns the card to the side asked. Returns the running flip, or nullptr
  /// when nothing animates (already on that side, or effects off: then the
  /// card is turned at once).
  Tween* flip_to(Face face);

  int card() const { return _card; }
  bool face_up() const { return _face_up; }
  /// Whether the face is drawn (face up and a real card), else the back.
  bool shows_face() const { return _face_up && _card >= 0; }

  void draw(Canvas& canvas) const override;

 private:
  void stop_flip();
  /// The face or the back, in the card's own units.
  void draw_side(Canvas& canvas) const;

  Globals& _g;
  int _card = -1;
  bool _face_up = true;
};

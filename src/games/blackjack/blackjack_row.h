#pragma once
// One row of cards on the blackjack table: a slab with a line of text on top
// (the hand's total and bet, or the table's name) and the cards below it,
// laid out centred and overlapping. A row can be shaken sideways.
#include <cstddef>
#include <memory>
#include <string>

#include "kit/label.h"
#include "kit/node.h"

class Art;

class BlackjackRow : public Node {
 public:
  static constexpr float HEIGHT = 300;
  static constexpr float CARD_W = 150;
  static constexpr float CARD_H = 210;
  /// Where the line and the cards sit inside the row.
  static constexpr float LINE_Y = 14;
  static constexpr float CARDS_Y = 74;
  /// The widest step between two overlapping cards.
  static constexpr float MAX_STEP = 135;

  /// An empty row `width` units wide, its line styled by `art`.
  BlackjackRow(const Art& art, std::string name, float width);

  /// The x of card `i` of `n` in a row `width` wide: centred as a group, the
  /// step the smaller of MAX_STEP and what keeps the group inside the row.
  static float card_x(size_t i, size_t n, float width);
  /// An empty card-sized outline (a frame at `opacity` with an inner frame at
  /// half of it) at card `i` of two, in a row `width` wide.
  static std::unique_ptr<Node> outline(const Art& art, size_t i, float width, float opacity);

  /// The slab's looks.
  void set_frame(Color face, Color border, float border_width);

  Label& line() { return *_line; }
  /// The node the row's cards go in (row units, cards start at CARDS_Y).
  Node& cards() { return *_cards; }
  /// The sideways offset of a shake, added where the row is laid out.
  float shake = 0;

  void draw(Canvas& canvas) const override;

 private:
  Label* _line = nullptr;
  Node* _cards = nullptr;
  Color _face{0, 0, 0, 0};
  Color _border{0, 0, 0, 0};
  float _border_width = 0;
};

/*
 * Builds one seat's plate: a glow frame, a body and text lines laid out once in the constructor
 * for either a bot or the player. The table view then fills in the texts, adds cards and the
 * dealer button, and switches the dots as the hand requires. Cards sit in holder nodes, so they
 * can be moved, dimmed and turned without touching the plate's own layout.
 */
#include "games/poker/seat_plate.h"

#include <string>

#include "device/art.h"
#include "games/poker/table_pieces.h"

namespace {
constexpr float CARD_GAP = 16;
constexpr float BOT_CARDS_Y = 100;
constexpr float PLAYER_CARDS_Y = 74;
}  // namespace

SeatPlate::SeatPlate(Globals& g, Kind kind, int seat)
    : Node("Seat" + std::to_string(seat)), _g(g), _kind(kind), _seat(seat) {
  const Art& art = g.art;
  const Vec2 size = kind == Kind::bot ? BOT_SIZE : PLAYER_SIZE;
  set_rect({0, 0, size.x, size.y});

  _glow = &add<Panel>("Glow" + std::to_string(seat), Color{0, 0, 0, 0});
  _glow->border = art.color("rust");
  _glow->border_width = GLOW_W;
  // Reaches GLOW_OUT beyond the plate on all four sides, hence twice that in width and height.
  _glow->set_rect({-GLOW_OUT, -GLOW_OUT, size.x + 2 * GLOW_OUT, size.y + 2 * GLOW_OUT});
  _glow->opacity = 0;

  Panel& body = add<Panel>("Body", art.alpha("sand", 0.06f));
  body.border = art.alpha("sand", 0.3f);
  body.border_width = 2;
  body.set_rect({0, 0, size.x, size.y});

  const std::string id = std::to_string(seat);
  _name = &add<Label>("SeatName" + id, "");
  _name->h_align = HAlign::center;
  _note = &add<Label>("SeatNote" + id, "");
  _note->h_align = HAlign::center;
  if (kind == Kind::bot) {
    art.style_label(*_name, 30, "heavy", "sand");
    _name->set_rect({NAME_INSET, 14, size.x - 2 * NAME_INSET, 40});
    _stack = &add<Label>("SeatStack" + id, "");
    art.style_label(*_stack, 28, "mono", "sand");
    _stack->h_align = HAlign::center;
    _stack->set_rect({8, 56, size.x - 16, 36});
    art.style_label(*_note, 26, "mono", "rust");
    _note->set_rect({8, 244, size.x - 16, 40});
    // Centres the three dots with their two gaps of 12; the loop below steps by the same 12.
    const float left = (size.x - 3 * DOT - 2 * 12) / 2;
    for (size_t i = 0; i < _dots.size(); ++i) {
      _dots[i] = &add<Panel>("Dot" + std::to_string(i), art.color("rust"));
      _dots[i]->set_rect({left + static_cast<float>(i) * (DOT + 12), 258, DOT, DOT});
      _dots[i]->visible = false;
    }
  } else {
    _name->name = "PlayerLine";
    art.style_label(*_name, 36, "heavy", "sand");
    _name->set_rect({NAME_INSET, 16, size.x - 2 * NAME_INSET, 48});
    _note->name = "HandName";
    art.style_label(*_note, 32, "mono", "sand");
    _note->set_rect({8, 298, size.x - 16, 44});
  }
}

// Works with the scaled card width, so the pair is centred as it appears on a bot's smaller plate
// and not at full card size.
Vec2 SeatPlate::card_place(int i) const {
  const float scale = _kind == Kind::bot ? BOT_CARD_SCALE : 1.0f;
  const float w = Card::W * scale;
  const float group = 2 * w + CARD_GAP * scale;
  const float left = (size().x - group) / 2;
  return {left + static_cast<float>(i) * (w + CARD_GAP * scale),
          _kind == Kind::bot ? BOT_CARDS_Y : PLAYER_CARDS_Y};
}

Node& SeatPlate::add_card(int i, int code, Face face) {
  const float scale = _kind == Kind::bot ? BOT_CARD_SCALE : 1.0f;
  Node& holder = add<Node>("Hole" + std::to_string(_seat) + "_" + std::to_string(i));
  const Vec2 at = card_place(i);
  // The rect keeps the full card size and the scale below shrinks it. The table view's slides rely
  // on this, as they set the same full size while moving the holder.
  holder.set_rect({at.x, at.y, Card::W, Card::H});
  holder.scale = {scale, scale};
  Card& card = holder.add<Card>(_g);
  card.set_card(code, face);
  return holder;
}

Card& SeatPlate::card_in(Node& holder) {
  // Only for holders made by add_card(), whose first child is the card; the cast itself checks
  // nothing.
  return static_cast<Card&>(*holder.children().front());
}

void SeatPlate::show_dots(bool on) {
  for (Panel* dot : _dots) {
    // The player's plate creates no dots, so its entries are skipped.
    if (dot) dot->visible = on;
  }
}

void SeatPlate::add_dealer_button() {
  DealerButton& d = add<DealerButton>(_g.art);
  // Over the corner, inside the plate: clear of the name line, of the
  // neighbour's glow and of the table's corner stud next to the first seat.
  d.set_rect({6, 6, DealerButton::SIZE, DealerButton::SIZE});
}

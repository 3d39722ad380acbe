#include "games/cards/card_flight.h"

#include "device/globals.h"
#include "device/sound.h"
#include "games/cards/card.h"

CardFlight::CardFlight(Globals& globals, const Card& look)
    : Node("CardFlight"), _card(add<Card>(globals)) {
  anchor_right = anchor_bottom = 1;
  taps = Taps::pass;
  _card.name = "FlyingCard";
  _card.set_card(look.card(), look.face_up() ? Face::up : Face::down);
  globals.sound.play(Cue::card_deal);
}

void CardFlight::layout_children() {
  // The card keeps its own size and pivot (its centre) and is scaled and
  // turned about it, so its centre lands on `center` whatever the turn.
  _card.set_layout_rect({center.x - Card::W / 2, center.y - Card::H / 2, Card::W, Card::H});
  _card.scale = {card_size.x / Card::W, card_size.y / Card::H};
  _card.rotation = angle;
}

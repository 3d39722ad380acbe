#include "games/cards/card_gallery.h"

#include <string>

#include "core/cards/deck.h"
#include "device/art.h"
#include "device/console.h"
#include "device/shot_switch.h"
#include "games/cards/card.h"
#include "kit/label.h"
#include "kit/paint.h"

namespace {
constexpr int COLUMNS = 8;
constexpr float SCALE = 0.82f;
constexpr float CELL_W = 130;
constexpr float CELL_H = 192;
constexpr float LEFT = (Art::BASE_W - COLUMNS * CELL_W) / 2;
constexpr float TOP = 250;
constexpr const char* BACKS[] = {"plain", "rust", "slab", "grid"};

// A card-sized node at grid place `i`, drawn at the gallery's scale.
void place(Node& card, int i) {
  const float x = LEFT + static_cast<float>(i % COLUMNS) * CELL_W + (CELL_W - Card::W) / 2;
  const float y = TOP + static_cast<float>(i / COLUMNS) * CELL_H;
  card.set_rect({x, y, Card::W, Card::H});
  card.pivot = {Card::W / 2, 0};
  card.scale = {SCALE, SCALE};
}
}  // namespace

CardGallery::CardGallery(Globals& g) : Node("CardGallery") {
  Art& art = g.art;
  art.fill(*this);
  Label& title = adopt(art.label("CARDS", 72));
  title.set_rect({0, 110, Art::BASE_W, 100});

  for (int code = 0; code < Deck::CARDS; ++code) {
    Card& card = add<Card>(g);
    card.name = "Card" + Deck::code(code);
    card.set_card(code);
    place(card, code);
  }
  // Every back look at once, whatever look is in use.
  int i = Deck::CARDS;
  for (const char* look : BACKS) {
    Paint& back = add<Paint>(std::string("Back_") + look, [&art, look](Canvas& c, const Paint&) {
      CardArt::back(c, look, [&art](std::string_view n) { return art.color(n); });
    });
    place(back, i);
    Label& name = adopt(art.label(look, 26, "mono"));
    name.set_rect({back.rect().x - 20, back.rect().y + Card::H * SCALE + 4, Card::W + 40, 30});
    ++i;
  }

  g.console.ready("card_gallery");
  g.shot.arm();
}

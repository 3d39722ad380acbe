#include "games/cards/card.h"

#include <cmath>

#include "core/progression/workshop.h"
#include "device/art.h"
#include "device/sound.h"
#include "kit/scene_tree.h"

namespace {
constexpr const char* FLIP_TAG = "flip";
}

Card::Card(Globals& globals) : Node("Card"), _g(globals) {
  min_size_custom = {W, H};
  fixed_text = true;  // the index is drawn in the card's corner
  set_rect({0, 0, W, H});
  pivot = {W / 2, H / 2};
}

void Card::stop_flip() {
  if (Tween* running = tagged_tween(FLIP_TAG)) running->kill();
}

void Card::set_card(int card, Face face) {
  stop_flip();
  scale.x = 1;
  _card = card;
  _face_up = face == Face::up;
}

Tween* Card::flip_to(Face face) {
  const bool face_up = face == Face::up;
  const bool was_flipping = tagged_tween(FLIP_TAG) != nullptr;
  stop_flip();
  if (_face_up == face_up) {
    // A flip stopped half way would leave the card squeezed: stand it up.
    if (was_flipping) scale.x = 1;
    return nullptr;
  }
  if (face_up) _g.sound.play(Cue::card_turn);
  if (!_g.art.effects_on()) {
    scale.x = 1;
    _face_up = face_up;
    return nullptr;
  }
  Tween& flip = tween(FLIP_TAG);
  flip.to(scale.x, 0, FLIP_HALF).call([this, face_up] { _face_up = face_up; });
  flip.to(scale.x, 1, FLIP_HALF);
  return &flip;
}

void Card::draw(Canvas& canvas) const {
  // Drawn once into a picture shared by every card showing the same side at
  // the same size, placed to the nearest pixel: a table of hatched backs
  // costs a few copies instead of hundreds of faint edge-smoothed lines, and
  // a dealt card slides as one picture. The names stay clear of the nodes'
  // own, which count up from 1, and of the coin pusher's sprites (top bit).
  const auto size_key =
      static_cast<uint64_t>(std::lround(canvas.xform().y_scale() * 1024)) & 0xFFFFFFull;
  const uint64_t side = shows_face() ? static_cast<uint64_t>(_card) : 0xFFu;
  canvas.push_layer((uint64_t{1} << 62) | (size_key << 8) | side, {W, H}, Canvas::Place::to_pixel);
  draw_side(canvas);
  canvas.pop_layer();
}

void Card::draw_side(Canvas& canvas) const {
  const Art& art = _g.art;
  const PaletteFn palette = [&art](std::string_view name) { return art.color(name); };
  if (shows_face()) {
    // Text keeps its width while the card narrows in a flip: keep it on the card.
    canvas.push_clip({0, 0, W, H});
    // Read at every draw, like the back, so a change shows at once.
    const SuitColours colours =
        _g.services.settings.flag("four_colour") ? SuitColours::four : SuitColours::two;
    CardArt::face(canvas, _card, palette, in_tree() ? &tree()->picture_metrics() : nullptr,
                  colours);
    canvas.pop_clip();
  } else {
    // Read at every draw so that a new look shows on the next redraw.
    CardArt::back(canvas, Workshop::current(_g.services, LookKind::backs), palette);
  }
}

#include "games/cards/card.h"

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

void Card::set_card(int card, bool face_up) {
  stop_flip();
  scale.x = 1;
  _card = card;
  _face_up = face_up;
}

Tween* Card::flip_to(bool face_up) {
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

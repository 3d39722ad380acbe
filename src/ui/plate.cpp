#include "ui/plate.h"

#include "core/catalog/games.h"
#include "device/art.h"
#include "kit/box.h"

namespace {
constexpr float INSET_LEFT = 20;
constexpr float INSET_RIGHT = 24;
constexpr float PART_GAP = 20;
}  // namespace

std::string Plate::glyph(std::string_view game) {
  const GameInfo* info = Games::find(game);
  return info ? info->glyph : "?";
}

Plate::Plate(Art& art, const PlateText& t, Accent accent, Locked locked)
    : Button(t.title + "   ·   " + t.tier + "   ·   " + t.stakes,
             t.title + "   ·   " + t.tier + "   ·   " + t.stakes) {
  art.style_button(*this, accent);
  font_size = 40;
  min_size_custom.y = HEIGHT;
  // The button's own text stays for lookups but never shows: the parts do.
  for (Color& c : text_colors) c = c.with_alpha(0);
  listen(down, [&art, this] { art.punch(*this); });
  disabled = locked == Locked::yes;
  _fg = art.color(accent == Accent::yes ? "rust" : "sand");
  _ink = art.color("ink");

  // The parts are laid out left to right whatever the hand setting: a row of
  // texts inside one plate is read, not reached for.
  Box& parts = add<Box>("Parts", Axis::horizontal, PART_GAP);
  parts.fill_parent();
  parts.offset_left = INSET_LEFT;
  parts.offset_right = -INSET_RIGHT;
  if (locked == Locked::yes) parts.opacity = LOCKED_OPACITY;

  Node& left = parts.add<Node>("GlyphBox");
  left.min_size_custom.x = GLYPH_W;
  if (locked == Locked::yes) {
    constexpr int UNIT = 6;
    Node& lock = left.adopt(art.padlock("sand", UNIT));
    lock.center_in_parent({6 * UNIT, 8 * UNIT});
  } else {
    _glyph = &left.adopt(art.label(glyph(t.game), 76, "mono"));
    _glyph->name = "Glyph";
    _glyph->fill_parent();
    _glyph->v_align = VAlign::center;
    _glyph->shrink = true;  // a wide mark at a large text size keeps to its box
  }

  Box& middle = parts.add<Box>("Words", Axis::vertical, 2);
  middle.stretch = true;
  middle.align = Align::center;
  _title = &middle.adopt(art.label(t.title, 42));
  _title->name = "Title";
  _title->h_align = HAlign::left;
  _tier = &middle.adopt(art.label(t.tier, 28, "mono"));
  _tier->name = "Tier";
  _tier->h_align = HAlign::left;

  _stakes = &parts.adopt(art.label(t.stakes, 30, "mono"));
  _stakes->name = "Stakes";
  _stakes->h_align = HAlign::right;
  _stakes->v_align = VAlign::center;

  for (Label* l : {_glyph, _title, _tier, _stakes}) {
    if (l) l->taps = Taps::pass;
  }
  recolour();
}

void Plate::set_stakes(const std::string& text) {
  _stakes->text = text;
}

void Plate::recolour() {
  _showing_pressed = state() == ButtonState::pressed;
  const Color c = _showing_pressed ? _ink : _fg;
  for (Label* l : {_glyph, _title, _tier, _stakes}) {
    if (l) l->color = c;
  }
}

void Plate::pointer_down(Vec2 local) {
  Button::pointer_down(local);
  recolour();
}

void Plate::pointer_up(Vec2 local, bool inside) {
  Button::pointer_up(local, inside);
  recolour();
}

void Plate::pointer_drag(Vec2 local, Vec2 delta) {
  Button::pointer_drag(local, delta);
  if ((state() == ButtonState::pressed) != _showing_pressed) recolour();
}

void Plate::pointer_cancel() {
  Button::pointer_cancel();
  recolour();
}

#include "games/dice/dice_felt.h"

#include <algorithm>

#include "base/text.h"
#include "device/art.h"
#include "games/dice/die_view.h"
#include "kit/paint.h"

namespace {
// The point row: the puck's own place at the left, then one box per number.
constexpr float ROW_Y = 20;
constexpr float ROW_H = 96;
constexpr float PUCK_SLOT = 130;
constexpr float PUCK_R = 40;
constexpr float DICE_Y = 140;
constexpr float PHASE_Y = 384;
constexpr float STAKE_Y = 448;
constexpr float FIELD_Y = 500;
constexpr float PASS_Y = 570;
constexpr float BAND_H = 56;
constexpr float CHIP_R = 30;
}  // namespace

std::vector<int64_t> DiceFelt::point_numbers(const DiceRules& rules) {
  return rules.point_numbers();
}

DiceFelt::DiceFelt(Globals& g, const DiceRules& rules) : Panel("Felt"), _g(g) {
  Art& art = g.art;
  fill = art.alpha("ink", 0.55f);
  border = art.alpha("sand", 0.45f);
  border_width = 4;
  min_size_custom = {W, H};

  // The point numbers, sharing the row after the puck's place.
  const std::vector<int64_t> points = point_numbers(rules);
  const float box_w = points.empty() ? 0 : (W - 40 - PUCK_SLOT) / static_cast<float>(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    const std::string n = std::to_string(points[i]);
    Panel& box = add<Panel>("PointBox" + n, art.alpha("ink", 0.35f));
    box.border = art.alpha("sand", 0.35f);
    box.border_width = 3;
    box.set_rect({20 + PUCK_SLOT + box_w * static_cast<float>(i), ROW_Y, box_w - 8, ROW_H});
    Label& number = box.adopt(art.label(n, 56, "heavy", "sand"));
    number.fill_parent();
    number.v_align = VAlign::center;
    _boxes.emplace_back(points[i], &box);
  }

  // The puck: a disc with its word, moved between its place and the point.
  _puck = &add<Paint>("Puck", [&art, this](Canvas& c, const Paint& self) {
    const bool on = _puck_text && _puck_text->text == "ON";
    const Vec2 mid = self.size() * 0.5f;
    c.circle(mid, PUCK_R, art.color(on ? "sand" : "ink"));
    c.ring(mid, PUCK_R, art.color(on ? "rust" : "sand"), 4);
  });
  _puck_text = &_puck->adopt(art.label("OFF", 26, "heavy", "sand"));
  _puck_text->name = "PuckText";
  _puck_text->fill_parent();
  _puck_text->v_align = VAlign::center;

  for (size_t i = 0; i < 2; ++i) {
    DieView& die = add<DieView>(g, i == 0 ? "Die0" : "Die1");
    const float x = W / 2 + (i == 0 ? -DICE_GAP / 2 - DieView::SIZE : DICE_GAP / 2);
    die.set_rect({x, DICE_Y, DieView::SIZE, DieView::SIZE});
    _dice[i] = &die;
  }

  _phase = &adopt(art.label("COME OUT", 52, "heavy", "sand"));
  _phase->name = "PhaseLine";
  _phase->set_rect({20, PHASE_Y, W - 40, 60});
  _stake = &adopt(art.label("NO PASS BET YET", 30, "mono", "sand"));
  _stake->name = "StakeLine";
  _stake->set_rect({20, STAKE_Y, W - 40, 40});

  // The field strip lists the totals it pays on; the pass line runs under it.
  std::string totals;
  for (const auto& [total, win] : rules.field_win) {
    if (win <= 0) continue;
    totals += (totals.empty() ? "" : "  ") + std::to_string(total);
  }
  _field = &add<Panel>("FieldStrip", art.alpha("ink", 0.35f));
  _field->border_width = 3;
  _field->set_rect({20, FIELD_Y, W - 40, BAND_H});
  _field_text = &_field->adopt(art.label("FIELD   " + totals, 32, "heavy", "sand"));
  _field_text->name = "FieldStripText";
  _field_text->h_align = HAlign::left;
  _field_text->set_rect({24, 0, W - 200, BAND_H});
  _field_text->v_align = VAlign::center;
  _field_chip = &add_chip(*_field, "FieldChip", {W - 40 - 24 - CHIP_R, BAND_H / 2});

  Panel& pass = add<Panel>("PassLine", art.alpha("ink", 0.35f));
  pass.border = art.alpha("sand", 0.45f);
  pass.border_width = 3;
  pass.set_rect({20, PASS_Y, W - 40, BAND_H});
  Label& pass_text = pass.adopt(art.label("PASS LINE", 32, "heavy", "sand"));
  pass_text.h_align = HAlign::left;
  pass_text.set_rect({24, 0, W - 200, BAND_H});
  pass_text.v_align = VAlign::center;
  _pass_chip = &add_chip(pass, "PassChip", {W - 40 - 24 - CHIP_R, BAND_H / 2});

  show_table(Craps::fresh());
  show_field(false, 0);
}

Node& DiceFelt::add_chip(Node& parent, const std::string& name, Vec2 center) {
  Art& art = _g.art;
  Node& chip = parent.add<Paint>(name, [&art](Canvas& c, const Paint& self) {
    const Vec2 mid = self.size() * 0.5f;
    c.circle(mid, CHIP_R, art.color("rust"));
    c.ring(mid, CHIP_R - 5, art.alpha("sand", 0.8f), 3);
  });
  chip.set_rect({center.x - CHIP_R * 2, center.y - CHIP_R, CHIP_R * 4, CHIP_R * 2});
  // Ink on the rust chip: sand on it would not read.
  Label& amount = chip.adopt(art.label("", 24, "heavy", "ink"));
  amount.name = name + "Amount";
  amount.fill_parent();
  amount.v_align = VAlign::center;
  chip.visible = false;
  return chip;
}

void DiceFelt::set_chip(Node& chip, int64_t amount) {
  chip.visible = amount > 0;
  if (auto* label = dynamic_cast<Label*>(chip.children().front().get()))
    label->text = amount > 0 ? text::num(amount) : "";
}

void DiceFelt::show_table(const CrapsState& state) {
  Art& art = _g.art;
  const bool point = state.phase == CrapsPhase::point;
  _phase->text = point ? "POINT  " + std::to_string(state.point) : "COME OUT";
  _phase->color = art.color(point ? "rust" : "sand");
  _stake->text = point ? "PASS BET  " + std::to_string(state.pass) : "NO PASS BET YET";
  set_chip(*_pass_chip, point ? state.pass : 0);

  // OFF in its own place; ON over the point's box, whose frame lights up.
  Rect at{20 + (PUCK_SLOT - 2 * PUCK_R) / 2 - 10, ROW_Y + ROW_H / 2 - PUCK_R, 2 * PUCK_R,
          2 * PUCK_R};
  for (auto& [number, box] : _boxes) {
    const bool lit = point && number == state.point;
    box->border = art.alpha(lit ? "rust" : "sand", lit ? 1.0f : 0.35f);
    box->border_width = lit ? 6 : 3;
    if (lit) {
      const Rect r = box->rect();
      at = {r.x + r.w - PUCK_R - 8, r.y - PUCK_R / 2, 2 * PUCK_R, 2 * PUCK_R};
    }
  }
  _puck->set_rect(at);
  _puck_text->text = point ? "ON" : "OFF";
  _puck_text->color = art.color(point ? "ink" : "sand");
}

void DiceFelt::show_field(bool on, int64_t bet) {
  Art& art = _g.art;
  _field->border = on ? art.color("rust") : art.alpha("sand", 0.35f);
  _field_text->color = on ? art.color("sand") : art.alpha("sand", 0.65f);
  set_chip(*_field_chip, on ? bet : 0);
}

void DiceFelt::show_dice(const std::array<int64_t, 2>& dice) {
  for (size_t i = 0; i < 2; ++i) {
    _dice[i]->face = dice[i];
    _dice[i]->rotation = 0;
  }
}

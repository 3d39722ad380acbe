#include "games/common/fixed_bets.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "device/art.h"
#include "kit/scene_tree.h"
#include "services/settings.h"

namespace fixed_bets {

int64_t starting(const std::vector<int64_t>& bets, std::optional<int64_t> remembered,
                 int64_t balance) {
  if (bets.empty()) return 0;
  if (remembered && *remembered <= balance &&
      std::find(bets.begin(), bets.end(), *remembered) != bets.end())
    return *remembered;
  return bets.front();
}

int64_t covered(const std::vector<int64_t>& bets, int64_t bet, int64_t balance) {
  if (bet <= balance || bets.empty()) return bet;
  int64_t best = bets.front();
  for (int64_t b : bets) {
    if (b <= balance) best = b;
  }
  return best;
}

std::optional<int64_t> remembered(const Settings& settings, std::string_view key) {
  if (!settings.has_value(key)) return std::nullopt;
  const Record value = settings.get_value(key);
  if (!value.is_number_integer() && !value.is_number_unsigned()) return std::nullopt;
  return value.get<int64_t>();
}

}  // namespace fixed_bets

FixedBetRow::FixedBetRow(Globals& g, const std::vector<int64_t>& bets)
    : Box("BetRow", Axis::horizontal, Art::GAP, g.art.dir()), _g(g) {
  for (int64_t bet : bets) {
    Button& b = adopt(g.art.button("BET " + text::num(bet), TEXT));
    b.name = "Bet" + std::to_string(bet);
    b.stretch = true;
    b.min_size_custom.y = Art::REACH;
    listen(b.pressed, [this, bet] { picked.emit(bet); });
    _buttons.emplace_back(bet, &b);
  }
}

void FixedBetRow::refresh(int64_t chosen, int64_t balance, bool busy) {
  for (auto& [bet, button] : _buttons) {
    _g.art.style_button(*button, bet == chosen ? Accent::yes : Accent::no);
    button->disabled = busy || bet > balance;
  }
}

Button* FixedBetRow::button_of(int64_t bet) const {
  for (const auto& [b, button] : _buttons) {
    if (b == bet) return button;
  }
  return nullptr;
}

Vec2 FixedBetRow::content_min_size() const {
  return {0, Box::content_min_size().y};
}

void FixedBetRow::layout_children() {
  fit_text();
  Box::layout_children();
}

void FixedBetRow::fit_text() {
  if (_buttons.empty() || !tree()) return;
  const FontMetrics& m = text_metrics();
  float text_w = 0, frame_w = spacing * static_cast<float>(_buttons.size() - 1);
  for (const auto& [bet, button] : _buttons) {
    const FrameStyle& f = button->frames[static_cast<int>(ButtonState::idle)];
    text_w += m.width(button->font, TEXT, button->text);
    frame_w += f.margin_left + f.margin_right;
  }
  // Text widths grow in step with the size, so one ratio fits them all.
  float size = TEXT;
  if (text_w > 0 && frame_w + text_w > this->size().x)
    size = std::max(MIN_TEXT, TEXT * (this->size().x - frame_w) / text_w);
  for (const auto& [bet, button] : _buttons) button->font_size = std::floor(size);
}

#include "games/common/fixed_bets.h"

#include <algorithm>

#include "services/device/art.h"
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
    : Box("BetRow", Axis::horizontal, 16, g.art.dir()), _g(g) {
  for (int64_t bet : bets) {
    Button& b = adopt(g.art.button("BET " + std::to_string(bet), 44));
    b.name = "Bet" + std::to_string(bet);
    b.stretch = true;
    b.min_size_custom.y = 110;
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

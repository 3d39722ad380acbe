#include "games/blackjack/hand_stack.h"

#include <algorithm>

#include "games/blackjack/blackjack_row.h"

void HandStack::layout_children() {
  float total = 0;
  int shown = 0;
  float focus_top = 0, focus_bottom = 0;
  for (const auto& c : children()) {
    if (!c->visible) continue;
    if (shown > 0) total += GAP;
    if (shown == focus) focus_top = total;
    total += c->min_size().y;
    if (shown == focus) focus_bottom = total;
    ++shown;
  }
  _more_above = _more_below = false;
  if (shown == 0) return;
  // Resting on the bottom while everything fits; else the focused row (or
  // the last one) kept in view, as low in the stack as it can sit.
  float y = size().y - total;
  if (total > size().y) {
    if (focus < 0 || focus >= shown) {
      focus_top = total - size().y;
      focus_bottom = total;
    }
    const float top = std::clamp(focus_bottom - size().y, 0.0f, std::max(0.0f, focus_top));
    y = -top;
    _more_above = top > 0.5f;
    _more_below = top + size().y < total - 0.5f;
  }
  for (const auto& c : children()) {
    if (!c->visible) continue;
    const Vec2 own{std::max(c->min_size().x, size().x), c->min_size().y};
    float shake = 0;
    if (auto* row = dynamic_cast<BlackjackRow*>(c.get())) shake = row->shake;
    c->set_layout_rect({(size().x - own.x) / 2 + shake, y, own.x, own.y});
    y += own.y + GAP;
  }
}

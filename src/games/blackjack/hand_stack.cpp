#include "games/blackjack/hand_stack.h"

#include <algorithm>

#include "games/blackjack/blackjack_row.h"

void HandStack::layout_children() {
  float total = 0;
  int shown = 0;
  for (const auto& c : children()) {
    if (!c->visible) continue;
    total += c->min_size().y;
    ++shown;
  }
  if (shown == 0) return;
  total += GAP * static_cast<float>(shown - 1);
  _fit = total > size().y && total > 0 ? std::max(0.1f, size().y / total) : 1.0f;
  float y = size().y - total * _fit;
  for (const auto& c : children()) {
    if (!c->visible) continue;
    const Vec2 own{std::max(c->min_size().x, size().x), c->min_size().y};
    float shake = 0;
    if (auto* row = dynamic_cast<BlackjackRow*>(c.get())) shake = row->shake;
    c->pivot = {0, 0};
    c->scale = {_fit, _fit};
    c->set_layout_rect({(size().x - own.x * _fit) / 2 + shake * _fit, y, own.x, own.y});
    y += (own.y + GAP) * _fit;
  }
}

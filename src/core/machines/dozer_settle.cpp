// The shelf's physics: the pusher shoving tokens, tokens shoving each other,
// the side walls, and the tokens that leave over the front or the sides.
#include <algorithm>
#include <cmath>

#include "core/machines/dozer.h"

void Dozer::sort_order() {
  // Insertion sort: the list is nearly sorted from tick to tick, and a token
  // moves ahead of another only when strictly further back, so ties keep
  // their order.
  for (size_t a = 1; a < _order.size(); ++a) {
    const int item = _order[a];
    const double y = _ys[static_cast<size_t>(item)];
    size_t b = a;
    while (b > 0 && y < _ys[static_cast<size_t>(_order[b - 1])]) {
      _order[b] = _order[b - 1];
      --b;
    }
    _order[b] = item;
  }
}

void Dozer::apply_walls() {
  const double lo = _rules.r;
  const double hi = _rules.w - _rules.r;
  for (size_t i = 0; i < _xs.size(); ++i) {
    if (_ys[i] <= _rules.wall_until) _xs[i] = std::clamp(_xs[i], lo, hi);
  }
}

bool Dozer::settle(bool force) {
  const double min_y = _face + _rules.r;
  const double diameter = 2.0 * _rules.r;
  const double diameter2 = diameter * diameter;

  bool touched = force;
  for (double& y : _ys) {
    if (y < min_y) {
      y = min_y;
      touched = true;
    }
  }
  // Tokens that overlap while the pusher reaches none of them stay as they are.
  if (!touched) return false;
  apply_walls();

  const size_t n = _order.size();
  for (int pass = 0; pass < MAX_PASSES; ++pass) {
    sort_order();
    bool moved = false;
    for (size_t a = 0; a < n; ++a) {
      const int i = _order[a];
      const auto si = static_cast<size_t>(i);
      for (size_t b = a + 1; b < n; ++b) {
        const int j = _order[b];
        const auto sj = static_cast<size_t>(j);
        const double dy = _ys[sj] - _ys[si];
        // Sorted at the start of the pass: the rest are a diameter or more ahead.
        if (dy >= diameter) break;
        const double dx = _xs[sj] - _xs[si];
        const double dist2 = dx * dx + dy * dy;
        if (dist2 >= diameter2) continue;
        moved = true;
        double dist = 0.0;
        double nx = i < j ? 1.0 : -1.0;
        double ny = 0.0;
        if (dist2 > 1e-9) {
          dist = std::sqrt(dist2);
          nx = dx / dist;
          ny = dy / dist;
        }
        const double overlap = diameter - dist;
        if (std::fabs(dy) < FLAT_DY) {
          // Side by side: they part sideways, half each.
          _xs[si] -= nx * overlap / 2.0;
          _xs[sj] += nx * overlap / 2.0;
        } else {
          // The token further forward takes the whole push.
          _xs[sj] += nx * overlap;
          _ys[sj] += ny * overlap;
        }
      }
    }
    for (double& y : _ys) y = std::max(y, min_y);
    apply_walls();
    if (!moved) break;
  }
  return true;
}

int64_t Dozer::cull() {
  int64_t paid = 0;
  _removed.clear();
  for (size_t i = 0; i < _xs.size(); ++i) {
    const double x = _xs[i];
    const double y = _ys[i];
    DozerExit exit;
    if (y > _rules.d) {
      // Past the front pays, even over a gutter.
      exit = DozerExit::front;
      paid += _vs[i];
    } else if (y > _rules.wall_until && (x < _rules.gutter || x > _rules.w - _rules.gutter)) {
      exit = DozerExit::side;
      _lost_total += _vs[i];
    } else {
      continue;
    }
    if (_track_events) _events.push_back({x, y, _vs[i], _ks[i], exit});
    _removed.push_back(static_cast<int>(i));
  }
  // From the highest index down, so each removal leaves the lower ones in place.
  for (auto it = _removed.rbegin(); it != _removed.rend(); ++it) remove_token(*it);
  _won_total += paid;
  return paid;
}

// The shelf state that the screen saves, and reading it back from a save
// that may have been damaged.
#include <cmath>

#include "core/common/stake_limit.h"
#include "core/machines/dozer.h"

namespace {

double to_hundredths(double v) {
  return std::round(v * 100.0) / 100.0;
}

}  // namespace

Record Dozer::export_state() const {
  Record tokens = Record::array();
  for (size_t i = 0; i < _xs.size(); ++i) {
    tokens.push_back(Record::array(
        {to_hundredths(_xs[i]), to_hundredths(_ys[i]), _vs[i], static_cast<int>(_ks[i])}));
  }
  Record state = Record::object();
  state["t"] = _t;
  state["c"] = std::move(tokens);
  return state;
}

Record Dozer::exact_state() const {
  Record tokens = Record::array();
  for (size_t i = 0; i < _xs.size(); ++i)
    tokens.push_back(Record::array({_xs[i], _ys[i], _vs[i], static_cast<int>(_ks[i])}));
  return {{"t", _t}, {"c", std::move(tokens)}, {"order", _order}};
}

bool Dozer::import_state(const Record& state, const std::vector<int64_t>& coin_values) {
  const auto could_be = [&](int64_t value, int64_t kind) {
    if (coin_values.empty()) return true;
    for (int64_t coin : coin_values) {
      if (kind == 0 && value == coin) return true;
      int64_t bolt = 0;
      if (kind == 1 && !__builtin_mul_overflow(coin, _rules.bolt_pay, &bolt) && value == bolt)
        return true;
    }
    return false;
  };
  _xs.clear();
  _ys.clear();
  _vs.clear();
  _ks.clear();
  _ids.clear();
  _order.clear();
  const bool object = state.is_object();
  bool whole = object;

  const int64_t stroke = 2 * _rules.k;
  int64_t t = 0;
  if (object && state.contains("t")) {
    if (record::is_whole(state["t"])) {
      t = record::as_whole(state["t"]);
    } else {
      whole = false;
    }
  }
  _t = ((t % stroke) + stroke) % stroke;
  _face = face_at(_t);

  const Record* tokens = nullptr;
  if (object && state.contains("c")) {
    if (state["c"].is_array()) {
      tokens = &state["c"];
    } else {
      whole = false;
    }
  }
  if (tokens) {
    for (const Record& token : *tokens) {
      if (full()) break;
      const bool shaped = token.is_array() && token.size() == 4 && token[0].is_number() &&
                          token[1].is_number() && record::is_whole(token[2]) &&
                          record::is_whole(token[3]);
      if (!shaped) {
        whole = false;
        continue;
      }
      const double x = token[0].get<double>();
      const double y = token[1].get<double>();
      const int64_t value = record::as_whole(token[2]);
      const int64_t kind = record::as_whole(token[3]);
      // Only a place a token can rest: on the board, behind the front edge and
      // not over an open gutter. Anything else would pay or vanish at the
      // first push for no play at all.
      const bool on_shelf =
          std::isfinite(x) && std::isfinite(y) && x >= 0.0 && x <= _rules.w && y >= 0.0 &&
          y <= _rules.d &&
          !(y > _rules.wall_until && (x < _rules.gutter || x > _rules.w - _rules.gutter));
      if (!on_shelf || value < 1 || value > MOST_SAVED_GLOMB || (kind != 0 && kind != 1) ||
          !could_be(value, kind)) {
        whole = false;
        continue;
      }
      add_token(x, y, value, static_cast<TokenKind>(kind));
    }
  }
  // A full shelf with nothing in the pusher's reach would never move again
  // (only a damaged save can hold one: a pile overlapping beyond the reach).
  // Making room for one drop lets play, and the pusher, start it moving.
  if (full() && !any_in_reach()) {
    while (count() >= _rules.cap) remove_token(static_cast<int>(_xs.size()) - 1);
    whole = false;
  }
  sort_order();
  return whole;
}

bool Dozer::any_in_reach() const {
  const double reach = _rules.push_max + _rules.r;
  for (double y : _ys) {
    if (y < reach) return true;
  }
  return false;
}

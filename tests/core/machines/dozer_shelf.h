#pragma once
// Small shelves for the coin pusher tests: the stock geometry with three
// lanes and no scatter, and a way to lay tokens exactly where a case needs.
#include <utility>
#include <vector>

#include "core/machines/dozer.h"

struct Token {
  double x;
  double y;
  int64_t value = 1;
  int kind = 0;
};

/// The default shelf (100 x 90, r 5, k 8, stroke 14..34, walls to 60,
/// gutters 6) with lanes at 20, 50 and 80 and drops landing exactly on them.
inline DozerRules plain_rules() {
  DozerRules rules;
  rules.lane_x = {20.0, 50.0, 80.0};
  rules.jitter = 0.0;
  rules.start_coins = 0;
  rules.bets = {1};
  return rules;
}

/// A shelf state holding `tokens` at phase `t`.
inline Record shelf_state(const std::vector<Token>& tokens, int64_t t = 0) {
  Record c = Record::array();
  for (const Token& tk : tokens) c.push_back(Record::array({tk.x, tk.y, tk.value, tk.kind}));
  return Record{{"t", t}, {"c", c}};
}

/// The positions of every token, in index order.
inline std::vector<std::pair<double, double>> positions(const Dozer& shelf) {
  std::vector<std::pair<double, double>> out;
  for (size_t i = 0; i < shelf.xs().size(); ++i) out.emplace_back(shelf.xs()[i], shelf.ys()[i]);
  return out;
}

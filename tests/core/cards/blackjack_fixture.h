#pragma once
// Helpers for blackjack tests: rules with chosen switches and shoes stacked
// so that a test decides every card a round will see.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "core/cards/blackjack.h"
#include "core/cards/deck.h"
#include "services/rng.h"

namespace bj_test {

/// The code of a card written as "Ah", "Tc", ...
inline int card(std::string_view text) {
  const auto c = Deck::parse(text);
  EXPECT_TRUE(c.has_value()) << text;
  return c.value_or(0);
}

inline std::vector<int> cards(std::initializer_list<std::string_view> texts) {
  std::vector<int> out;
  for (auto t : texts) out.push_back(card(t));
  return out;
}

/// A rules record of a six-deck table; `changes` overrides some keys.
inline Record rules_record(const Record& changes = Record::object()) {
  Record r = {{"decks", 6},
              {"cut", 78},
              {"insurance", true},
              {"double_after_split", true},
              {"max_splits", 3},
              {"blackjack_pays", 1.5},
              {"dealer_stands_soft17", true}};
  for (auto it = changes.begin(); it != changes.end(); ++it) r[it.key()] = it.value();
  return r;
}

inline BlackjackRulesPtr rules(const Record& changes = Record::object()) {
  auto parsed = BlackjackRules::parse(rules_record(changes));
  EXPECT_TRUE(parsed.ok()) << parsed.error.message();
  return std::make_shared<const BlackjackRules>(parsed.value.value_or(BlackjackRules{}));
}

/// A shoe whose next cards are `top` in the order they are drawn (the first
/// of `top` is dealt first), over a bottom of sevens deep enough that a
/// deal does not replace it.
inline std::vector<int> stacked(std::initializer_list<std::string_view> top, size_t bottom = 100) {
  std::vector<int> shoe(bottom, card("7c"));
  const std::vector<int> order = cards(top);
  for (auto it = order.rbegin(); it != order.rend(); ++it) shoe.push_back(*it);
  return shoe;
}

/// A round dealt with `bet` from a stacked shoe: player, dealer, player,
/// dealer, then the draws.
inline Blackjack deal(int64_t bet, std::initializer_list<std::string_view> top,
                      const Record& changes = Record::object()) {
  Blackjack round(rules(changes));
  Rng rng(1);
  round.start(bet, stacked(top), rng);
  return round;
}

inline std::vector<std::string> names(std::initializer_list<const char*> list) {
  return {list.begin(), list.end()};
}

}  // namespace bj_test

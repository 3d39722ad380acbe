#pragma once
// Small helpers for the poker tests: cards written as text ("As Td 2c") and
// stacked decks that deal chosen hole cards and a chosen board.
#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace poker_fixtures {

inline int card(std::string_view text) {
  const std::string_view ranks = "23456789TJQKA";
  const std::string_view suits = "cdhs";
  return static_cast<int>(suits.find(text[1]) * 13 + ranks.find(text[0]));
}

inline std::vector<int> cards(const std::string& text) {
  std::vector<int> out;
  std::istringstream in(text);
  std::string word;
  while (in >> word) out.push_back(card(word));
  return out;
}

/// A deck that deals `holes` (one text per seat dealt in, in seat order)
/// and then `board`; the rest of the deck follows in code order.
inline std::vector<int> stacked(const std::vector<std::string>& holes, const std::string& board) {
  std::vector<int> order;
  for (const auto& h : holes) {
    for (int c : cards(h)) order.push_back(c);
  }
  for (int c : cards(board)) order.push_back(c);
  const std::set<int> used(order.begin(), order.end());
  for (int c = 0; c < 52; ++c) {
    if (!used.contains(c)) order.push_back(c);
  }
  std::reverse(order.begin(), order.end());  // dealt from the end
  return order;
}

}  // namespace poker_fixtures

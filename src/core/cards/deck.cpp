#include "core/cards/deck.h"

#include "services/rng.h"

std::string Deck::code(int card) {
  std::string out;
  out += RANKS[static_cast<size_t>(rank(card))];
  out += SUITS[static_cast<size_t>(suit(card))];
  return out;
}

std::optional<int> Deck::parse(std::string_view text) {
  if (text.size() != 2) return std::nullopt;
  const size_t r = RANKS.find(text[0]);
  const size_t s = SUITS.find(text[1]);
  if (r == std::string_view::npos || s == std::string_view::npos) return std::nullopt;
  return static_cast<int>(s * 13 + r);
}

std::string Deck::label(int card) {
  std::string out =
      rank(card) == TEN ? "10" : std::string(1, RANKS[static_cast<size_t>(rank(card))]);
  out += SUIT_GLYPH[static_cast<size_t>(suit(card))];
  return out;
}

std::vector<int> Deck::new_shoe(int decks, Rng& rng) {
  std::vector<int> shoe;
  refill_shoe(shoe, decks, rng);
  return shoe;
}

void Deck::refill_shoe(std::vector<int>& shoe, int decks, Rng& rng) {
  shoe.clear();
  if (decks <= 0) return;
  shoe.reserve(static_cast<size_t>(decks) * CARDS);
  for (int d = 0; d < decks; ++d) {
    for (int c = 0; c < CARDS; ++c) shoe.push_back(c);
  }
  // The same draws as Rng::shuffle (a shuffled copy), without the copy.
  rng.shuffle_in_place(shoe);
}

#pragma once
// The one definition of a playing card. A card is a small integer, its code:
// suit * 13 + rank. Every game, the hand ranking and the card view ask this
// class for a card's rank, suit and texts, so no other file decodes cards.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Rng;

class Deck {
 public:
  /// One letter per rank, two first and ace last: rank 8 is the ten.
  static constexpr std::string_view RANKS = "23456789TJQKA";
  /// One letter per suit: clubs, diamonds, hearts, spades.
  static constexpr std::string_view SUITS = "cdhs";
  /// The suit symbol per suit.
  static constexpr std::array<std::string_view, 4> SUIT_GLYPH = {"\u2663", "\u2666", "\u2665",
                                                                 "\u2660"};
  /// The suit name per suit.
  static constexpr std::array<std::string_view, 4> SUIT_NAMES = {"clubs", "diamonds", "hearts",
                                                                 "spades"};
  /// Cards in one deck; codes run from 0 to CARDS - 1.
  static constexpr int CARDS = 52;
  /// The rank index of the ten and of the ace.
  static constexpr int TEN = 8;
  static constexpr int ACE = 12;

  /// The rank 0..12 of a card code 0..51.
  static constexpr int rank(int card) { return card % 13; }
  /// The suit 0..3 of a card code 0..51.
  static constexpr int suit(int card) { return card / 13; }
  /// Whether `card` is a code that this class produces (0..51).
  static constexpr bool valid(int64_t card) { return card >= 0 && card < CARDS; }

  /// Two letters, rank then suit: 8 is "Tc", 51 is "As".
  static std::string code(int card);
  /// The card whose `code` is `text`; empty for any other text.
  static std::optional<int> parse(std::string_view text);
  /// The text players see: rank ("10" for the ten) and suit glyph, e.g. "10♣".
  static std::string label(int card);
  /// A shoe of `decks` decks (each code exactly `decks` times), shuffled by
  /// `rng`; the end of the list is the top. Zero or fewer decks give an empty list.
  static std::vector<int> new_shoe(int decks, Rng& rng);
  /// The same shoe as `new_shoe`, made in `shoe`'s own memory (whatever it
  /// held is dropped): a table that deals on and on allocates no new shoe.
  static void refill_shoe(std::vector<int>& shoe, int decks, Rng& rng);
};

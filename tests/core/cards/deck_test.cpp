#include "core/cards/deck.h"

#include <gtest/gtest.h>

#include <map>
#include <numeric>

#include "services/rng.h"

TEST(Deck, EveryCodeSurvivesItsTextAndSplitsIntoSuitAndRank) {
  for (int c = 0; c < Deck::CARDS; ++c) {
    EXPECT_EQ(Deck::parse(Deck::code(c)), c) << c;
    EXPECT_EQ(Deck::suit(c) * 13 + Deck::rank(c), c);
  }
}

TEST(Deck, CodesAndLabels) {
  struct Case {
    int card;
    const char* code;
    const char* label;
  };
  const Case cases[] = {
      {0, "2c", "2\u2663"},  {8, "Tc", "10\u2663"}, {12, "Ac", "A\u2663"}, {21, "Td", "10\u2666"},
      {36, "Qh", "Q\u2665"}, {38, "Ah", "A\u2665"}, {51, "As", "A\u2660"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Deck::code(c.card), c.code);
    EXPECT_EQ(Deck::label(c.card), c.label);
  }
}

TEST(Deck, ParseRefusesTextThatIsNotACode) {
  for (const char* text : {"", "A", "Asx", "1c", "10c", "Ax", "ah", "cA"}) {
    EXPECT_FALSE(Deck::parse(text).has_value()) << text;
  }
}

TEST(Deck, ShoeHoldsEveryCodeOncePerDeck) {
  Rng rng(5);
  for (int decks : {0, 1, 6}) {
    const auto shoe = Deck::new_shoe(decks, rng);
    ASSERT_EQ(shoe.size(), static_cast<size_t>(decks) * 52);
    std::map<int, int> count;
    for (int c : shoe) ++count[c];
    for (int c = 0; c < 52 && decks > 0; ++c) EXPECT_EQ(count[c], decks) << c;
    EXPECT_EQ(count.size(), decks > 0 ? 52u : 0u);
  }
}

TEST(Deck, ShoeIsTheSharedShuffleOfOrderedDecks) {
  // Same generator start, same shoes: what the fixed-seed deal relies on.
  Rng a(42);
  Rng b(42);
  std::vector<int> ordered;
  for (int d = 0; d < 2; ++d) {
    for (int c = 0; c < 52; ++c) ordered.push_back(c);
  }
  const auto first = Deck::new_shoe(2, a);
  EXPECT_EQ(first, b.shuffle(ordered));
  EXPECT_NE(first, ordered);
  EXPECT_EQ(Deck::new_shoe(2, a), b.shuffle(ordered));
  // Refilled in place, whatever the vector held: the same shoe again.
  std::vector<int> reused(500, 7);
  Deck::refill_shoe(reused, 2, a);
  EXPECT_EQ(reused, b.shuffle(ordered));
}

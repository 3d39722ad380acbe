#include "core/cards/blackjack_rules.h"

#include <gtest/gtest.h>

#include "blackjack_fixture.h"

using namespace bj_test;

TEST(BlackjackRules, TheShippedTableLoads) {
  const auto loaded = BlackjackRules::load();
  ASSERT_TRUE(loaded.ok()) << loaded.error.message();
  const BlackjackRules& r = **loaded.value;
  EXPECT_GE(r.cut, BlackjackRules::most_cards_per_round(r.decks, r.max_splits));
  // The odds board reads these two keys from the same file.
  const Record& source = r.source;
  ASSERT_TRUE(source.contains("rtp") && source["rtp"].is_number());
  EXPECT_GT(source["rtp"].get<double>(), 0.9);
  EXPECT_LT(source["rtp"].get<double>(), 1.0);
  ASSERT_TRUE(source.contains("house_edge_text") && source["house_edge_text"].is_string());
  EXPECT_FALSE(source["house_edge_text"].get<std::string>().empty());
}

TEST(BlackjackRules, AProblemNamesTheFileAndTheKey) {
  struct Case {
    const char* key;
    Record value;  // null removes the key
  };
  const Case cases[] = {
      {"decks", nullptr},
      {"decks", 0},
      {"cut", "78"},
      {"cut", 60},   // below what one round can use
      {"cut", 313},  // more than the shoe holds
      {"insurance", "yes"},
      {"double_after_split", nullptr},
      {"max_splits", -1},
      {"max_splits", 1.5},
      {"blackjack_pays", "3:2"},
      {"blackjack_pays", -1},
      {"dealer_stands_soft17", 1},
  };
  for (const Case& c : cases) {
    Record record = rules_record();
    if (c.value.is_null()) {
      record.erase(c.key);
    } else {
      record[c.key] = c.value;
    }
    const auto parsed = BlackjackRules::parse(record);
    ASSERT_FALSE(parsed.ok()) << c.key << " " << c.value.dump();
    const std::string line = parsed.error.message();
    EXPECT_NE(line.find("blackjack.json"), std::string::npos) << line;
    EXPECT_NE(line.find(std::string("\"") + c.key + "\""), std::string::npos) << line;
  }
  EXPECT_FALSE(BlackjackRules::parse(Record::array()).ok());
}

TEST(BlackjackRules, CutMayBeExactlyTheMostOneRoundUses) {
  const int least = BlackjackRules::most_cards_per_round(6, 3);
  EXPECT_TRUE(BlackjackRules::parse(rules_record({{"cut", least}})).ok());
  EXPECT_FALSE(BlackjackRules::parse(rules_record({{"cut", least - 1}})).ok());
  // More splits and more aces both make a round able to use more cards.
  EXPECT_GT(BlackjackRules::most_cards_per_round(6, 4), least);
  EXPECT_GT(BlackjackRules::most_cards_per_round(8, 3), least);
}

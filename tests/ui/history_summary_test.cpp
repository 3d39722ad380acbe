// The history's one-line summary of a round on record, each game's own,
// from the round's "what" as the disk holds it: damaged parts read as
// nothing rather than breaking the line.
#include <gtest/gtest.h>

#include <string>

#include "services/record.h"
#include "ui/history_screen.h"

namespace {

struct SummaryCase {
  const char* game;
  const char* what;  ///< JSON
  const char* summary;
};

TEST(HistorySummary, EachGameTellsItsRoundInAFewWords) {
  // Cards are suit * 13 + rank, ranks two first: 12 is the ace of clubs,
  // 21 the ten of diamonds, 51 the ace of spades.
  const SummaryCase cases[] = {
      {"slots", R"({"symbols": ["7", "BAR", "7"]})", "7 BAR 7"},
      {"wheel", R"({"segment": 3, "multiplier": 5})", "segment 3  ·  x5"},
      {"dice", R"({"dice": [6, 1], "pass": "lose"})", "dice 6 + 1  ·  pass lose"},
      {"claw", R"({"held": true, "value": 4})", "held  prize x4"},
      {"claw", R"({"held": false, "value": 4})", "slipped"},
      {"dozer", R"({"lane": 0, "bolt": true})", "lane 1  ·  bolt"},
      {"dozer", R"({"lane": 2})", "lane 3"},
      {"salvage", R"({"box": "crate", "taps": [{"result": "hit"}, {"result": "open"}]})",
       "crate  ·  2 taps  ·  open"},
      {"salvage", R"({"taps": []})", "box  ·  0 taps  ·  "},
      {"blackjack", R"({"hands": [[12, 21], [51, 99]], "dealer": [21]})",
       "A♣ 10♦  ·  A♠  ·  dealer 10♦"},
      {"poker", R"({"holes": [[12, 51], [0, 1]], "board": [21, "x"]})", "you A♣ A♠  ·  board 10♦"},
      {"poker", R"({"holes": "none"})", "you   ·  board "},
      // A game this build does not know, and a round without a readable what.
      {"darts", R"({"score": 180})", ""},
  };
  for (const SummaryCase& c : cases) {
    const Record round{{"game", c.game}, {"what", Record::parse(c.what)}};
    EXPECT_EQ(HistoryScreen::summary(round), c.summary) << c.game << " " << c.what;
  }
  EXPECT_EQ(HistoryScreen::summary(Record{{"game", "slots"}, {"what", 3}}), "");
}

}  // namespace

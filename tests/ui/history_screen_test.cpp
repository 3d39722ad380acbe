#include "ui/history_screen.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/shell/harness.h"
#include "kit/button.h"
#include "kit/label.h"
#include "services/round_history.h"
#include "testing/temp_folder.h"

namespace {

// A history longer than the file is cut back to, written as a long-played
// game's file would stand: the screen pages through all of it.
TEST(HistoryScreen, OlderAndNewerPageThroughSeveralThousandRounds) {
  TempFolder folder;
  constexpr int64_t ROUNDS = 3456;
  {
    std::ofstream out(RoundHistory::path_for(folder / "save.json"));
    for (int64_t id = 1; id <= ROUNDS; ++id) {
      const Record line = {{"id", id},
                           {"game", "wheel"},
                           {"stake", 5},
                           {"payout", id % 7 == 0 ? 10 : 0},
                           {"door", ""},
                           {"what", {{"segment", id % 54}, {"multiplier", 2}}},
                           {"unit", {{"unsealed", true}}}};
      out << line.dump() << '\n';
    }
  }
  Harness h(folder.path());
  ASSERT_TRUE(h.ok()) << h.error();
  ASSERT_TRUE(h.open("History"));
  const auto page = [&] { return dynamic_cast<Label*>(h.find("Page"))->text; };
  const auto rows = [&] { return h.find("List")->children().size(); };
  const auto row_name = [&](size_t i) { return h.find("List")->children()[i]->name; };
  const auto disabled = [&](const char* name) {
    return dynamic_cast<Button*>(h.find(name))->disabled;
  };

  EXPECT_EQ(page(), "ROUNDS 1-200 OF 3456");
  ASSERT_EQ(rows(), HistoryScreen::SHOWN);
  EXPECT_EQ(row_name(0), "Round_3456");
  EXPECT_EQ(row_name(199), "Round_3257");
  EXPECT_TRUE(disabled("Newer"));
  EXPECT_FALSE(disabled("Older"));

  ASSERT_TRUE(h.tap(h.find("Older")));
  EXPECT_EQ(page(), "ROUNDS 201-400 OF 3456");
  EXPECT_EQ(row_name(0), "Round_3256");
  EXPECT_FALSE(disabled("Newer"));

  // To the oldest page: a short one, ending with the first round.
  for (int i = 0; i < 16; ++i) ASSERT_TRUE(h.tap(h.find("Older")));
  EXPECT_EQ(page(), "ROUNDS 3401-3456 OF 3456");
  ASSERT_EQ(rows(), 56u);
  EXPECT_EQ(row_name(55), "Round_1");
  EXPECT_TRUE(disabled("Older"));

  ASSERT_TRUE(h.tap(h.find("Newer")));
  EXPECT_EQ(page(), "ROUNDS 3201-3400 OF 3456");
  EXPECT_EQ(row_name(0), "Round_256");
}

TEST(HistoryScreen, NoRoundsSaysSoAndOffersNoPages) {
  TempFolder folder;
  Harness h(folder.path());
  ASSERT_TRUE(h.ok()) << h.error();
  ASSERT_TRUE(h.open("History"));
  EXPECT_NE(h.find("Empty"), nullptr);
  EXPECT_TRUE(dynamic_cast<Button*>(h.find("Newer"))->disabled);
  EXPECT_TRUE(dynamic_cast<Button*>(h.find("Older"))->disabled);
}

}  // namespace

#include "services/history_index.h"

#include <gtest/gtest.h>

#include <fstream>

#include "services/history_export.h"
#include "services/round_history.h"
#include "testing/temp_folder.h"

namespace {

Record round(int64_t id, const std::string& commitment, const std::string& note) {
  return {{"id", id},
          {"game", "slots"},
          {"what", {{"note", note}}},
          {"unit", {{"commitment", commitment}, {"nonce", id}}}};
}

TEST(HistoryIndex, PagesReadTheRoundsAsTheWholeFileGivesThem) {
  TempFolder folder;
  const auto path = folder / "h.jsonl";
  {
    std::ofstream out(path);
    out << round(1, "c1", "a").dump() << '\n'
        << round(2, "c2", "first copy").dump() << '\n'
        << "{not json\n"
        << "\n"
        << R"({"game":"slots"})" << '\n'  // no id
        << round(3, "c1", "b").dump() << '\n'
        << Record{{"id", 9}, {"reveal", {{"commitment", "c1"}, {"server_seed", "S1"}}}}.dump()
        << '\n'
        << round(2, "c2", "second copy").dump() << '\n'
        << round(4, "c4", "c").dump();  // the last line without its newline
  }
  const HistoryIndex index(path);
  ASSERT_EQ(index.rounds(), 4u);
  // The same rounds, in the same order, as reading the whole file gives.
  const std::vector<Record> whole = history_export::rounds(RoundHistory(path).lines());
  EXPECT_EQ(index.oldest(0, 100), whole);

  const auto ids = [](const std::vector<Record>& rounds) {
    std::vector<int64_t> out;
    for (const Record& r : rounds) out.push_back(r["id"]);
    return out;
  };
  EXPECT_EQ(ids(index.newest(0, 2)), (std::vector<int64_t>{4, 2}));
  EXPECT_EQ(ids(index.newest(2, 2)), (std::vector<int64_t>{3, 1}));
  EXPECT_EQ(ids(index.newest(3, 10)), (std::vector<int64_t>{1}));
  EXPECT_TRUE(index.newest(4, 10).empty());
  EXPECT_EQ(ids(index.oldest(1, 2)), (std::vector<int64_t>{3, 2}));
  // The later copy of an id wins; a revealed shoe's seed is folded in.
  EXPECT_EQ(index.newest(1, 1)[0]["what"]["note"], "second copy");
  for (const Record& r : index.newest(2, 2)) EXPECT_EQ(r["unit"]["server_seed"], "S1");
  EXPECT_FALSE(index.newest(0, 1)[0]["unit"].contains("server_seed"));
}

TEST(HistoryIndex, NoFileHasNoRounds) {
  TempFolder folder;
  const HistoryIndex index(folder / "none.jsonl");
  EXPECT_EQ(index.rounds(), 0u);
  EXPECT_TRUE(index.newest(0, 10).empty());
}

}  // namespace

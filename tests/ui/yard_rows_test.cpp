// The yard over rows of its own: a short list, a game without a glyph, a
// tier of no known form, and a start with no door open at all.
#include <gtest/gtest.h>

#include <filesystem>

#include "services/data_files.h"
#include "yard_world.h"

using namespace yard_world;

namespace {

// The game's data folder with unlocks.json swapped for `rows`; every other
// file is a link to the real one.
class OwnRows {
 public:
  explicit OwnRows(const std::string& rows) {
    const auto real = data_files::folder();
    for (const auto& entry : std::filesystem::directory_iterator(real)) {
      if (entry.path().filename() == "unlocks.json") continue;
      std::filesystem::create_symlink(entry.path(), _data.path() / entry.path().filename());
    }
    _data.write("unlocks.json", rows);
    data_files::set_folder(_data.path());
    _real = real;
  }
  ~OwnRows() { data_files::set_folder(_real); }

 private:
  TempFolder _data;
  std::filesystem::path _real;
};

TEST(YardRows, AShortListSitsAboveTheBarAndUnknownGamesAndTiersShowPlainly) {
  OwnRows rows(R"([
    {"at": 0, "doors": [
      {"game": "slots", "label": "RUST BUCKET", "tier": {"bets": [5, 10, 25]}},
      {"game": "roulette", "label": "SPIN ZONE", "tier": {"odd": 1}}]},
    {"at": 900000, "doors": [{"game": "dice", "label": "OIL DRUM", "tier": {"bets": [10]}}]}])");
  TempFolder folder;
  Harness h(folder.path());
  ASSERT_TRUE(h.ok()) << h.error();
  ASSERT_TRUE(h.open("Yard"));

  const auto list = plates(h);
  ASSERT_EQ(list.size(), 4u);  // free box, two doors, one locked
  EXPECT_EQ(list[2]->text, "ROULETTE   ·   SPIN ZONE   ·   ");
  EXPECT_EQ(part(list[2], "Glyph"), "?");
  // A row with no price for its room only says what it needs.
  EXPECT_EQ(list[3]->text, "DICE   ·   OIL DRUM   ·   needs 900000");

  h.tree().layout();
  const Rect bar = h.find("Bar")->global_rect();
  const Rect top = h.find("Plates")->global_rect();
  // Packed at the bottom: one gap above the bar, plates a gap apart, and
  // empty room above the first.
  EXPECT_NEAR(list.back()->global_rect().bottom(), bar.y - Art::GAP, 0.5f);
  for (size_t i = 1; i < list.size(); ++i)
    EXPECT_NEAR(list[i]->global_rect().y - list[i - 1]->global_rect().bottom(), Art::GAP, 0.5f);
  EXPECT_GT(list.front()->global_rect().y - top.y, 500);
}

TEST(YardRows, NoOpenDoorMeansNoSalvageEvenWhenBroke) {
  OwnRows rows(R"([{"at": 100, "doors": [
      {"game": "slots", "label": "RUST BUCKET", "tier": {"bets": [5, 10, 25]}}]}])");
  TempFolder folder;
  Harness h(folder.path());
  ASSERT_TRUE(h.ok()) << h.error();
  h.services().bank.reset(0);
  ASSERT_TRUE(h.open("Yard"));
  EXPECT_EQ(h.find("Salvage"), nullptr);
  EXPECT_NE(h.find("FreeBox"), nullptr);
  EXPECT_EQ(plate_texts(h).back(), "SLOTS   ·   RUST BUCKET   ·   needs 100");
}

}  // namespace

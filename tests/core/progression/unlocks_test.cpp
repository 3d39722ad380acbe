#include "core/progression/unlocks.h"

#include <gtest/gtest.h>

namespace {

Record door(const char* game, Record tier) {
  return Record{{"game", game}, {"label", "DOOR"}, {"tier", std::move(tier)}};
}

const std::vector<DoorRow> ROWS = {
    {0, {door("slots", {{"bets", {5, 10}}})}},
    {100, {door("dice", {{"bets", {10}}}), door("claw", {{"bets", {20}}})}},
    {500, {door("poker", {{"buy_in", 200}, {"bb", 4}})}},
};

std::vector<std::string> games(const std::vector<Record>& doors) {
  std::vector<std::string> out;
  for (const auto& d : doors) out.push_back(d["game"].get<std::string>());
  return out;
}

}  // namespace

TEST(Unlocks, RowsOpenAtTheirThresholdOrWhenBought) {
  EXPECT_TRUE(Unlocks::row_open(ROWS[1], 100));
  EXPECT_FALSE(Unlocks::row_open(ROWS[1], 99));
  EXPECT_TRUE(Unlocks::row_open(ROWS[1], 0, {100}));
  EXPECT_TRUE(Unlocks::row_open(ROWS[0], 0));

  EXPECT_EQ(games(Unlocks::open_doors(99, ROWS)), (std::vector<std::string>{"slots"}));
  EXPECT_EQ(games(Unlocks::open_doors(0, ROWS, {500})),
            (std::vector<std::string>{"slots", "poker"}));
  EXPECT_EQ(Unlocks::next_goal(99, ROWS), 100);
  EXPECT_EQ(Unlocks::next_goal(50, ROWS, {100}), 500);  // a bought room is skipped
  EXPECT_FALSE(Unlocks::next_goal(500, ROWS));
  EXPECT_TRUE(Unlocks::locked_doors(500, ROWS).empty());
}

TEST(Unlocks, LockedDoorsAreCopiesCarryingTheirRowsThreshold) {
  const auto locked = Unlocks::locked_doors(0, ROWS);
  ASSERT_EQ(games(locked), (std::vector<std::string>{"dice", "claw", "poker"}));
  EXPECT_EQ(locked[1]["at"], 100);
  EXPECT_EQ(locked[2]["at"], 500);
  EXPECT_FALSE(ROWS[1].doors[1].contains("at"));
}

TEST(Unlocks, TheSmallestStakeOfEachTierForm) {
  struct Case {
    Record door;
    int64_t stake;
  };
  const Case cases[] = {
      {door("blackjack", {{"min", 10}, {"max", 100}, {"chips", {10, 50}}}), 10},
      {door("slots", {{"bets", {5, 10, 25}}}), 5},
      {door("poker", {{"buy_in", 1000}, {"bb", 20}}), 1000},
      {door("odd", {{"bets", {7}}, {"min", 3}}), 3},  // `min` comes first
      {door("free", Record::object()), 0},
      {door("damaged", {{"min", "ten"}}), 0},
      {door("damaged", {{"bets", Record::array()}}), 0},
      {Record("not a door"), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Unlocks::min_bet(c.door), c.stake) << c.door.dump();
}

TEST(Unlocks, SalvageOpensOnlyWhenNoOpenDoorIsAffordable) {
  const std::vector<Record> doors = {door("a", {{"bets", {10}}}), door("b", {{"bets", {5}}})};
  EXPECT_TRUE(Unlocks::salvage_open(4, doors));
  EXPECT_FALSE(Unlocks::salvage_open(5, doors));
  EXPECT_FALSE(Unlocks::salvage_open(0, {}));
  EXPECT_FALSE(Unlocks::salvage_open(0, {door("free", Record::object()), doors[0]}));
}

TEST(Unlocks, TheDoorFileParsesAndDamageNamesTheKey) {
  const auto file = data_files::load("unlocks.json");
  ASSERT_TRUE(file.ok());
  const auto rows = Unlocks::parse(*file.value);
  ASSERT_TRUE(rows.ok()) << rows.error.message();
  EXPECT_EQ(rows.value->front().at, 0);

  Record damaged = *file.value;
  damaged[1]["doors"][2]["tier"]["bets"] = Record::array();
  EXPECT_EQ(Unlocks::parse(damaged).error.key, "[1].doors[2].tier.bets");
  damaged = *file.value;
  damaged[3].erase("at");
  EXPECT_EQ(Unlocks::parse(damaged).error.key, "[3].at");
  EXPECT_FALSE(Unlocks::parse(Record::object()).ok());
}

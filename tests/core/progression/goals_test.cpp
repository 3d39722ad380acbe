#include "core/progression/goals.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "core/progression/workshop.h"
#include "core/progression/yard_income.h"
#include "progression_world.h"

namespace {

GoalRow goal(std::string id, std::string event, int64_t target) {
  GoalRow row;
  row.id = std::move(id);
  row.text = "a goal";
  row.event = std::move(event);
  row.target = target;
  row.reward = 10;
  return row;
}

const GoalRow& row_of(const std::string& id) {
  for (const auto& row : Goals::config()) {
    if (row.id == id) return row;
  }
  ADD_FAILURE() << "no goal " << id;
  return Goals::config().front();
}

Record entry(int64_t p, bool claimed, const char* day) {
  return Record{{"p", p}, {"claimed", claimed}, {"day", day}};
}

constexpr const char* DAY = "2024-05-10";
constexpr const char* NEXT_DAY = "2024-05-11";

}  // namespace

// ---- the rules, over entries given directly ----

TEST(GoalRules, CountingAndMaxGoalsAdvanceUpToTheirTarget) {
  GoalRow rounds = goal("rounds", "play", 3);
  GoalRow best = goal("best", "best_bank", 500);
  best.mode = GoalRow::Mode::max;
  const std::vector<GoalRow> rows = {rounds, best};
  Record entries = Record::object();

  for (int i = 0; i < 4; ++i) Goals::record(entries, rows, "play", 1, DAY);
  EXPECT_EQ(entries["rounds"], entry(3, false, DAY));
  EXPECT_EQ(Goals::status(entries, rounds, DAY), GoalStatus::ready);

  Goals::record(entries, rows, "best_bank", 420, DAY);
  Goals::record(entries, rows, "best_bank", 300, DAY);
  EXPECT_EQ(Goals::progress(entries, best, DAY), 420);
  Goals::record(entries, rows, "best_bank", 600, DAY);
  EXPECT_EQ(Goals::progress(entries, best, DAY), 500);
  EXPECT_EQ(Goals::ready_count(entries, rows, DAY), 2);

  const Record before = entries;
  Goals::record(entries, rows, "no_such_event", 1, DAY);
  EXPECT_EQ(entries, before);
}

TEST(GoalRules, AResetEventClearsOnlyUnfinishedProgress) {
  GoalRow streak = goal("streak", "bj_win", 3);
  streak.reset_on = "bj_loss";
  GoalRow done = goal("done", "bj_win", 1);
  done.reset_on = "bj_loss";
  GoalRow both = goal("both", "bj_loss", 5);
  both.reset_on = "bj_loss";  // the same event as a hit and a reset counts as a hit
  const std::vector<GoalRow> rows = {streak, done, both};
  Record entries = Record::object();

  Goals::record(entries, rows, "bj_win", 1, DAY);
  Goals::record(entries, rows, "bj_win", 1, DAY);
  Goals::record(entries, rows, "bj_loss", 1, DAY);
  EXPECT_EQ(Goals::progress(entries, streak, DAY), 0);
  EXPECT_EQ(Goals::status(entries, done, DAY), GoalStatus::ready);
  EXPECT_EQ(Goals::progress(entries, both, DAY), 1);
}

TEST(GoalRules, ADailyGoalStartsAfreshOnANewDay) {
  GoalRow daily = goal("daily", "play", 2);
  daily.daily = true;
  const GoalRow once = goal("once", "play", 2);
  const std::vector<GoalRow> rows = {daily, once};
  Record entries = Record::object();

  Goals::record(entries, rows, "play", 2, DAY);
  ASSERT_TRUE(Goals::mark_claimed(entries, daily, DAY));
  ASSERT_TRUE(Goals::mark_claimed(entries, once, DAY));
  EXPECT_FALSE(Goals::mark_claimed(entries, daily, DAY));  // already claimed

  EXPECT_EQ(Goals::status(entries, daily, NEXT_DAY), GoalStatus::open);
  EXPECT_EQ(Goals::progress(entries, daily, NEXT_DAY), 0);
  EXPECT_EQ(Goals::status(entries, once, NEXT_DAY), GoalStatus::claimed);

  Goals::record(entries, rows, "play", 1, NEXT_DAY);
  EXPECT_EQ(entries["daily"], entry(1, false, NEXT_DAY));
  EXPECT_EQ(entries["once"], entry(2, true, DAY));
}

TEST(GoalRules, OnlyAReadyGoalCanBeMarkedClaimed) {
  GoalRow yard_goal = goal("lift", "play", 1);
  yard_goal.reward = 70;
  yard_goal.yard = 2;
  Record entries = Record::object();
  EXPECT_FALSE(Goals::mark_claimed(entries, yard_goal, DAY));
  EXPECT_TRUE(entries.empty());
  Goals::record(entries, {yard_goal}, "play", 1, DAY);
  EXPECT_EQ(Goals::mark_claimed(entries, yard_goal, DAY), (GoalClaim{70, 2}));
  EXPECT_EQ(Goals::status(entries, yard_goal, DAY), GoalStatus::claimed);
}

// ---- the live record, through the save ----

TEST(GoalsLive, NoteChangesTheDocumentButWritesNothing) {
  World world;
  Goals::note(world.services, world.date, "play");
  EXPECT_EQ(world.save.version(), 0);
  EXPECT_FALSE(world.folder.exists("save.json"));
  EXPECT_EQ(Goals::progress(Goals::state(world.services), row_of("daily_play"), world.date), 1);
  world.save.write();
  EXPECT_EQ(world.file()["goals"]["s"]["daily_play"], entry(1, false, DAY));
}

TEST(GoalsLive, EveryPaymentIntoTheBankNotesTheBestBalance) {
  World world;
  world.bank.give(1500);
  const Record saved = world.file();
  EXPECT_EQ(saved["goals"]["s"]["best_5k"]["p"], 2500);
  EXPECT_EQ(saved["last_day"], DAY);
}

TEST(GoalsLive, ClaimPaysAReadyGoalAndRefusesTheRest) {
  Record s = {{"bj_natural", entry(1, false, DAY)}, {"dice_wins", entry(4, false, DAY)}};
  World world(saved_with({{"goals", {{"s", s}}}}));

  EXPECT_EQ(Goals::claim(world.services, world.date, "bj_natural"), (GoalClaim{150, 0}));
  EXPECT_EQ(world.file()["glomb"], 1150);
  EXPECT_EQ(world.file()["goals"]["s"]["bj_natural"], entry(1, true, DAY));

  const Record before = world.file();
  EXPECT_FALSE(Goals::claim(world.services, world.date, "bj_natural"));
  EXPECT_FALSE(Goals::claim(world.services, world.date, "dice_wins"));
  EXPECT_FALSE(Goals::claim(world.services, world.date, "no_such_goal"));
  EXPECT_EQ(world.file(), before);
}

TEST(GoalsLive, ClaimAllPaysEveryReadyGoalAndRaisesTheYard) {
  Record s = {{"bj_natural", entry(1, false, DAY)},
              {"poker_double", entry(1, false, DAY)},
              {"claw_win", entry(0, false, DAY)}};
  World world(saved_with({{"goals", {{"s", s}}}}));
  const int64_t writes = world.save.version();

  EXPECT_EQ(Goals::claim_all(world.services, world.date), 150 + 1000);
  EXPECT_EQ(world.save.version(), writes + 1);
  const Record saved = world.file();
  EXPECT_EQ(saved["glomb"], 2150);
  EXPECT_EQ(saved["yard"]["level"], 2);
  EXPECT_EQ(saved["goals"]["s"]["poker_double"]["claimed"], true);
  EXPECT_EQ(saved["goals"]["s"]["claw_win"]["claimed"], false);
  EXPECT_EQ(Goals::ready_count(Goals::state(world.services), Goals::config(), world.date), 0);
}

TEST(GoalsLive, ClaimAllClaimsAGoalMadeReadyByAnEarlierRewardOfTheSamePass) {
  // The natural's 150 lifts the best balance from 4900 past 5000.
  Record s = {{"bj_natural", entry(1, false, DAY)}};
  World world(saved_with({{"glomb", 4900}, {"best", 4900}, {"goals", {{"s", s}}}}));
  EXPECT_EQ(Goals::claim_all(world.services, world.date), 150 + 500);
  const Record saved = world.file();
  EXPECT_EQ(saved["glomb"], 4900 + 150 + 500);
  EXPECT_EQ(saved["goals"]["s"]["best_5k"], entry(5000, true, DAY));
}

TEST(GoalsLive, ADailyGoalIsRenewedOnANewDay) {
  World world;
  for (int i = 0; i < 20; ++i) Goals::note(world.services, world.date, "play");
  ASSERT_TRUE(Goals::claim(world.services, world.date, "daily_play"));
  EXPECT_EQ(world.file()["goals"]["s"]["daily_play"], entry(20, true, DAY));
  EXPECT_EQ(world.file()["goals"]["s"]["play_500"], entry(20, false, DAY));

  world.date = NEXT_DAY;
  const GoalRow& daily = row_of("daily_play");
  EXPECT_EQ(
      Goals::status(Goals::state(world.services), daily, Goals::today(world.services, world.date)),
      GoalStatus::open);
  Goals::note(world.services, world.date, "play");
  world.save.write();
  EXPECT_EQ(world.file()["goals"]["s"]["daily_play"], entry(1, false, NEXT_DAY));
  EXPECT_EQ(world.file()["goals"]["s"]["play_500"], entry(21, false, DAY));

  // A clock set back a day stays on the new day: the goal is not claimable again.
  world.date = DAY;
  for (int i = 0; i < 19; ++i) Goals::note(world.services, world.date, "play");
  EXPECT_EQ(Goals::claim(world.services, world.date, "daily_play"), (GoalClaim{150, 0}));
  EXPECT_EQ(world.file()["goals"]["s"]["daily_play"], entry(20, true, NEXT_DAY));
}

TEST(GoalRules, ProgressNearTheTopOfTheRangeDoesNotWrap) {
  // A counting goal fed a figure near the top of the range (a balance read
  // from a save edited by hand) must stop at its target, not wrap negative.
  const GoalRow rounds = goal("rounds", "best_bank", 3);
  Record entries = {{"rounds", entry(2, false, DAY)}};
  Goals::record(entries, {rounds}, "best_bank", std::numeric_limits<int64_t>::max(), DAY);
  EXPECT_EQ(Goals::progress(entries, rounds, DAY), 3);
  EXPECT_EQ(Goals::status(entries, rounds, DAY), GoalStatus::ready);
}

TEST(GoalsLive, DamagedGoalRecordsAreRepaired) {
  struct Case {
    const char* what;
    Record goals;
  };
  const Case cases[] = {
      {"not an object", "goals"},
      {"entries not an object", Record{{"s", Record::array({1, 2})}}},
      {"damaged entries",
       Record{{"s", Record{{"daily_play", "junk"},
                           {"bj_natural", Record{{"p", "one"}, {"claimed", 1}, {"day", 3}}}}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    World world(saved_with({{"goals", c.goals}}));
    Goals::note(world.services, world.date, "bj_natural");
    EXPECT_EQ(Goals::claim(world.services, world.date, "bj_natural"), (GoalClaim{150, 0}));
    const Record s = world.file()["goals"]["s"];
    EXPECT_EQ(s["bj_natural"]["p"], 1);
    EXPECT_EQ(s["bj_natural"]["claimed"], true);
    for (const auto& [id, e] : s.items()) {
      EXPECT_TRUE(e.is_object()) << id;
      EXPECT_TRUE(e["p"].is_number_integer()) << id;
      EXPECT_TRUE(e["claimed"].is_boolean()) << id;
      EXPECT_TRUE(e["day"].is_string()) << id;
    }
  }
}

// ---- the goals file ----

TEST(GoalsFile, TheGoalsCoverEveryEventAndEveryKind) {
  const auto& rows = Goals::config();
  EXPECT_GE(rows.size(), 16u);
  std::set<std::string> events;
  int daily = 0, max_mode = 0, resets = 0, yard = 0;
  for (const auto& row : rows) {
    events.insert(row.event);
    if (!row.reset_on.empty()) events.insert(row.reset_on);
    daily += row.daily;
    max_mode += row.mode == GoalRow::Mode::max;
    resets += !row.reset_on.empty();
    yard += row.yard > 0;
    EXPECT_GT(row.reward, 0) << row.id;
  }
  EXPECT_GT(daily, 0);
  EXPECT_LT(daily, static_cast<int>(rows.size()));
  EXPECT_GT(max_mode, 0);
  EXPECT_GT(resets, 0);
  EXPECT_GE(yard, 3);
  const std::set<std::string> every = {
      "best_bank",         "play",       "bj_win",       "bj_loss",    "bj_push",
      "bj_natural",        "poker_hand", "poker_double", "slots_spin", "slots_win",
      "slots_big",         "wheel_spin", "wheel_big",    "dice_win",   "salvage_open",
      "salvage_first_try", "claw_win",   "dozer_drop",   "dozer_bolt"};
  EXPECT_EQ(events, every);
}

TEST(GoalsFile, DamagedGoalFilesNameTheProblem) {
  const Record good = Record::array(
      {Record{{"id", "a"}, {"text", "t"}, {"event", "play"}, {"target", 2}, {"reward", 5}}});
  ASSERT_TRUE(GoalRow::parse(good).ok());
  struct Case {
    const char* what;
    std::function<void(Record&)> damage;
    const char* key;
  };
  const Case cases[] = {
      {"target zero", [](Record& g) { g[0]["target"] = 0; }, "[0].target"},
      {"reward missing", [](Record& g) { g[0].erase("reward"); }, "[0].reward"},
      {"yard a text", [](Record& g) { g[0]["yard"] = "one"; }, "[0].yard"},
      {"duplicate id", [](Record& g) { g.push_back(g[0]); }, "[1].id"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Record damaged = good;
    c.damage(damaged);
    const auto parsed = GoalRow::parse(damaged);
    ASSERT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.error.key, c.key);
    EXPECT_NE(parsed.error.message().find("goals.json"), std::string::npos);
  }
}

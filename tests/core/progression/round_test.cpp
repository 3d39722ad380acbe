#include "core/progression/round.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/catalog/in_play.h"
#include "core/progression/goals.h"
#include "progression_world.h"

namespace {

// A world whose clock says the world's date, as the app's does.
struct RoundWorld : World {
  RoundWorld() {
    services.clock.local_date = [this] { return date; };
  }
};

// Progress of the goal counting `event` today, from the file on disk.
int64_t goal_progress(RoundWorld& world, std::string_view event) {
  const auto& rows = Goals::config();
  auto row = std::find_if(rows.begin(), rows.end(),
                          [&](const GoalRow& r) { return r.event == event && r.daily; });
  if (row == rows.end()) return -1;
  return Goals::progress(Goals::state(world.services), *row, world.date);
}

// The balances the bank announced, in order.
struct Announcements {
  explicit Announcements(Bank& bank)
      : link(bank.changed.connect([this](int64_t b) { seen.push_back(b); })) {}
  std::vector<int64_t> seen;
  Connection link;
};
}  // namespace

TEST(Round, AFinishedRoundIsOneWriteAndOneAnnouncementOfTheWholeOutcome) {
  RoundWorld world;
  const int64_t start = world.bank.glomb();
  const int64_t writes_before = world.save.version();
  Announcements heard(world.bank);
  std::vector<int64_t> balance_inside;

  const bool played = Round::settle(world.services, "wheel", 10, [&] {
    balance_inside.push_back(world.bank.glomb());  // the stake is already taken
    return RoundResult::finished(10, 30).note("play").note("wheel_spin", 2);
  });

  ASSERT_TRUE(played);
  EXPECT_EQ(balance_inside, std::vector<int64_t>{start - 10});
  EXPECT_EQ(heard.seen, std::vector<int64_t>{start + 20}) << "one announcement, after the batch";
  EXPECT_EQ(world.save.version(), writes_before + 1);
  const Record file = world.file();
  EXPECT_EQ(file["glomb"], start + 20);
  EXPECT_EQ(file["ledger"]["wheel"], (Record{{"hands", 1}, {"in", 10}, {"out", 30}}));
  EXPECT_EQ(goal_progress(world, "play"), 1);
  EXPECT_EQ(goal_progress(world, "wheel_spin"), 2);
}

TEST(Round, ARoundThatDoesNotTakePlaceChangesNothingButItsStakeComesBack) {
  struct Case {
    const char* name;
    int64_t stake;
    bool call_off;         // play answers nothing
    bool expect_play_run;  // play is asked at all
  };
  const Case cases[] = {
      {"a stake above the balance", 1'000'000, false, false},
      {"a round the machine calls off", 10, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RoundWorld world;
    const int64_t start = world.bank.glomb();
    bool asked = false;
    const bool played =
        Round::settle(world.services, "dozer", c.stake, [&]() -> std::optional<RoundResult> {
          asked = true;
          if (c.call_off) return std::nullopt;
          return RoundResult::finished(c.stake, 0).note("play");
        });
    EXPECT_FALSE(played);
    EXPECT_EQ(asked, c.expect_play_run);
    EXPECT_EQ(world.bank.glomb(), start);
    EXPECT_FALSE(world.save.data["ledger"].contains("dozer"));
    EXPECT_EQ(goal_progress(world, "play"), 0);
  }
}

TEST(Round, AnOpenHandIsStoredWhileItLastsAndClearedWhenItEndsButNeverAnotherGamesHand) {
  RoundWorld world;
  InPlay slot(world.save);
  const Record tier = {{"bets", {5, 10}}};

  // A roll that sets a point: the stake is taken, the hand kept, nothing booked yet.
  RoundResult point;
  point.ledger = LedgerEntry{0, 5, 0};
  point.keep_hand(Record{{"point", 6}}, tier);
  ASSERT_TRUE(Round::settle(world.services, "dice", 5, [&] { return point; }));
  ASSERT_NE(slot.state("dice"), nullptr);
  EXPECT_EQ((*slot.state("dice"))["point"], 6);
  EXPECT_EQ(*slot.tier("dice"), tier);

  // Another game's end of hand leaves the dice's record alone.
  RoundResult other;
  other.hand = OpenHand::clear;
  Round::settle(world.services, "blackjack", other);
  EXPECT_NE(slot.state("dice"), nullptr);

  // The point is made: paid, booked as one round, the slot emptied.
  RoundResult made;
  made.paid = 10;
  made.ledger = LedgerEntry{1, 0, 10};
  made.hand = OpenHand::clear;
  Round::settle(world.services, "dice", made);
  EXPECT_EQ(slot.state("dice"), nullptr);
  EXPECT_EQ(world.file()["ledger"]["dice"], (Record{{"hands", 1}, {"in", 5}, {"out", 10}}));
  EXPECT_TRUE(world.file()["in_play"].is_null() || world.file()["in_play"].empty());
}

TEST(Round, ABatchAroundRoundsAnnouncesTheBankOnceWhenItEnds) {
  RoundWorld world;
  const int64_t start = world.bank.glomb();
  Announcements heard(world.bank);
  world.save.commit([&] {
    Round::settle(world.services, "slots", 1, [] { return RoundResult::finished(1, 0); });
    Round::settle(world.services, "slots", 1, [] { return RoundResult::finished(1, 5); });
    EXPECT_TRUE(heard.seen.empty()) << "announced inside the batch";
  });
  EXPECT_EQ(heard.seen, std::vector<int64_t>{start + 3});
}

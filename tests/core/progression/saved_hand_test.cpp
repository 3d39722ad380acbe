#include "core/progression/saved_hand.h"

#include <gtest/gtest.h>

#include "core/catalog/in_play.h"
#include "core/machines/craps_state.h"
#include "core/progression/ledger.h"
#include "core/progression/round.h"
#include "progression_world.h"

namespace {

const Record TIER = {{"bets", {10, 25, 50}}};

Record point_of(int64_t pass) {
  CrapsState state;
  state.phase = CrapsPhase::point;
  state.point = 6;
  state.pass = pass;
  return state.to_dict();
}

// One roll at the dice table with a point left open: `stake` taken, `paid`
// given back (a field bet beside the pass line), the point kept.
void roll_keeping_point(World& world, int64_t stake, int64_t paid, int64_t pass) {
  ASSERT_TRUE(Round::settle(world.services, "dice", stake, [&] {
    RoundResult r;
    r.paid = paid;
    r.ledger = LedgerEntry{0, stake, paid};
    r.keep_hand(point_of(pass), TIER);
    return r;
  }));
}

}  // namespace

TEST(SavedHand, TheTakeIsWhatTheHandHoldsOfTheBankNotTheBetsBesideIt) {
  World world;
  world.bank.reset(1000);
  // The come-out sets the point with a field bet that wins: 20 taken, 20
  // paid, yet the hand itself holds the pass bet of 10.
  roll_keeping_point(world, 20, 20, 10);
  EXPECT_EQ(Ledger::take(world.save, "dice"), 10);
  // Rolls on the point with a losing field: the pass bet is all it holds.
  roll_keeping_point(world, 10, 0, 10);
  roll_keeping_point(world, 10, 0, 10);
  EXPECT_EQ(Ledger::take(world.save, "dice"), 10);
  // A step that claims the hand now holds more than it took adds nothing.
  roll_keeping_point(world, 0, 0, 50);
  EXPECT_EQ(Ledger::take(world.save, "dice"), 10);

  // Cleared as damage, claiming the 50 it now shows: 10 goes back.
  EXPECT_EQ(SavedHand::clear(world.services, "dice", 50), 10);
  EXPECT_EQ(Ledger::take(world.save, "dice"), std::nullopt);
  EXPECT_TRUE(InPlay(world.save).game().empty());
  const Record file = world.file();
  EXPECT_EQ(file["glomb"], 1000 - 20 + 20 - 10 - 10 + 10);
  EXPECT_EQ(file["ledger"]["dice"]["out"], 20 + 10) << "booked back as paid out";
}

TEST(SavedHand, AHandFromBeforeTakesWereBookedGivesBackNoMoreThanTheGameTookNet) {
  struct Case {
    const char* what;
    const char* game;
    int64_t stake;  // what the record shows
    int64_t back;
  };
  // The ledger has taken 30 net at each game, and booked no take for the hand.
  const Case cases[] = {
      {"a pass bet within what was taken", "dice", 25, 25},
      {"a pass bet above it", "dice", 50, 30},
      {"no stake the record shows", "dice", 0, 0},
      {"a blackjack round, whose bets the ledger books only at its end", "blackjack", 25, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World world;
    world.bank.reset(100);
    world.save.data["ledger"][c.game] = {{"hands", 3}, {"in", 40}, {"out", 10}};
    ASSERT_TRUE(InPlay(world.save).store(c.game, point_of(c.stake), TIER));
    EXPECT_EQ(SavedHand::clear(world.services, c.game, c.stake), c.back);
    EXPECT_EQ(world.bank.glomb(), 100 + c.back);
  }
}

TEST(SavedHand, ANewHandStartsItsTakeAfreshWhateverAnOldOneLeftBehind) {
  World world;
  world.bank.reset(1000);
  roll_keeping_point(world, 50, 0, 50);
  // The slot emptied behind the ledger's back (a save mended by hand):
  // the next hand does not inherit the 50.
  world.save.data["in_play"] = nullptr;
  roll_keeping_point(world, 20, 20, 10);
  EXPECT_EQ(Ledger::take(world.save, "dice"), 10);
}

// A player whose glomb sits in an open hand is not broke: the yard offers
// SALVAGE only when the balance and the open hand together cannot cover the
// cheapest open door.
#include <gtest/gtest.h>

#include "core/cards/holdem.h"
#include "core/machines/craps_state.h"
#include "yard_world.h"

using namespace yard_world;

namespace {

Record dice_pass(int64_t stake) {
  CrapsState point;
  point.phase = CrapsPhase::point;
  point.point = 8;
  point.pass = stake;
  return {{"game", "dice"}, {"state", point.to_dict()}, {"tier", {{"bets", {10, 25, 50}}}}};
}

TEST(YardSalvage, GlombInAnOpenHandCountsBeforeThePlayerIsCalledBroke) {
  struct Case {
    const char* what;
    int64_t glomb;
    Record in_play;
    bool salvage;
  };
  // The cheapest open door costs 5.
  const Case cases[] = {
      {"everything on a pass bet", 0, dice_pass(10), false},
      {"everything on a poker table", 0,
       Record{{"game", "poker"},
              {"state", Holdem(Record{{"bb", 2}}, {200, 200, 200, 200}).to_dict()},
              {"tier", {{"buy_in", 200}, {"bb", 2}}}},
       false},
      {"a little left and a little staked, still short", 2, dice_pass(2), true},
      {"no open hand", 4, Record(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    HarnessOptions o;
    o.args = {"--stay"};
    Harness h(folder.path(), o);
    ASSERT_TRUE(h.ok()) << h.error();
    // Stand-ins for the screens that resume these hands, which this build may lack.
    stand_in(h, "Dice");
    stand_in(h, "Poker");
    Services& s = h.services();
    s.save.data["glomb"] = c.glomb;
    s.save.data["best"] = 1000;
    s.save.data["in_play"] = c.in_play;
    ASSERT_TRUE(h.open("Yard"));
    EXPECT_EQ(h.find("Salvage") != nullptr, c.salvage);
  }
}

}  // namespace

// A saved hand that cannot be resumed gives back what the ledger booked it as
// taking, and never more: a record that claims a larger stake than the bank
// ever gave it (a tier of dearer stakes, a bet pushed up) refunds only what
// was really taken, however much the game has taken over the life of the save.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dice_table.h"
#include "game_table.h"

namespace {

using gametest::GameTable;

struct Case {
  const char* what;
  const char* scene;
  const char* game;
  std::vector<std::string> args;
  /// Opens a hand at the table (the screen is open).
  std::function<void(GameTable&)> open_hand;
  /// Damages the saved slot so that it claims more than was staked.
  std::function<void(Record&)> tamper;
};

const Case CASES[] = {
    {"a poker sit of 100 saved at a tier of 1,000 with a seat gone",
     "Poker",
     "poker",
     {"--sit"},
     [](GameTable&) {},
     [](Record& slot) {
       slot["tier"] = {{"buy_in", 1000}, {"bb", 2}};
       slot["state"]["stacks"].erase(3);
     }},
    {"a pass bet of 10 pushed to the tier's 50 on a number that is no point",
     "Dice",
     "dice",
     {},
     [](GameTable& t) {
       ASSERT_TRUE(dicetest::roll(t, 6));
       t.h->advance(3);
     },
     [](Record& slot) {
       slot["state"]["pass"] = 50;
       slot["state"]["point"] = 7;
     }},
    {"a blackjack bet of 5 pushed to the tier's 50 on a round marked settled",
     "Blackjack",
     "blackjack",
     {"--deal"},
     [](GameTable& t) { t.h->advance(3); },
     [](Record& slot) {
       slot["state"]["hands"][0]["bet"] = 50;
       slot["state"]["state"] = "settled";
     }},
    {"a blackjack round that no longer reads",
     "Blackjack",
     "blackjack",
     {"--deal"},
     [](GameTable& t) { t.h->advance(3); },
     [](Record& slot) { slot["state"].erase("shoe"); }},
};

TEST(DamagedHandRefund, GivesBackWhatTheLedgerBookedTheHandAsTakingAndNeverMore) {
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    GameTable t(c.scene, c.args);
    t.effects(false);
    t.balance(1000);
    // Years of losses at this game: the ledger's lifetime net would cover
    // any claim, so only the hand's own take can hold a refund down.
    t.s().save.data["ledger"][c.game] = {{"hands", 500}, {"in", 100000}, {"out", 0}};
    t.s().save.write();
    t.open();
    c.open_hand(t);
    const Record before = t.disk();
    ASSERT_EQ(before["in_play"]["game"], c.game) << "a hand is open";
    const int64_t taken = 1000 - before["glomb"].get<int64_t>();
    ASSERT_GT(taken, 0);
    EXPECT_EQ(before["ledger"][c.game]["take"], taken) << "the hand's take is booked with it";

    Record slot = before["in_play"];
    c.tamper(slot);
    t.s().save.data["in_play"] = slot;
    t.s().save.write();
    t.restart();
    testing::internal::CaptureStderr();
    t.open();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(std::string(c.game) + ": the open hand cannot be resumed"),
              std::string::npos)
        << err;

    const Record after = t.disk();
    EXPECT_TRUE(after["in_play"].is_null());
    EXPECT_EQ(after["glomb"], 1000) << "what was taken is back, and nothing more";
    const Record& ledger = after["ledger"][c.game];
    EXPECT_FALSE(ledger.contains("take")) << "the hand is over";
    EXPECT_EQ(ledger["in"].get<int64_t>() - ledger["out"].get<int64_t>(), 100000)
        << "the hand nets to nothing in the ledger";
    EXPECT_NE(t.text("Message").find(std::to_string(taken) + " BACK"), std::string::npos)
        << t.text("Message");
  }
}

}  // namespace

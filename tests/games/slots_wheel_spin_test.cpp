// What the slot cabinet and the money wheel share: fixed bets picked from
// the door's tier, a spin banked in full before anything moves, and a spin
// that survives the pause menu, YARD and a killed app with every glomb
// accounted for.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "base/text.h"
#include "core/progression/ledger.h"
#include "game_table.h"
#include "machine_table.h"

namespace {

using gametest::GameTable;
using namespace machinetest;

struct Machine {
  std::string scene;
  std::string game;
  std::string bet_key;
  /// A seed whose first spin of 1 pays, and what that spin pays per unit bet.
  std::function<uint64_t()> paying_seed;
  std::function<int64_t(uint64_t seed)> pays;
};

void PrintTo(const Machine& m, std::ostream* os) {
  *os << m.scene;
}

std::vector<Machine> machines() {
  return {
      Machine{"Slots", "slots", "last_bet_slots", [] { return slots_line("ASSEMBLY LINE"); },
              [](uint64_t seed) { return slots_spin(seed, 1).win; }},
      Machine{"Wheel", "wheel", "last_bet_wheel", [] { return wheel_mult(3); },
              [](uint64_t seed) { return wheel_spin(seed, 1).win; }},
  };
}

// The first door of the game in the yard: bets 5, 10 and 25.
Record door_of(const std::string& game) {
  return {{"game", game}, {"label", "DOOR"}, {"tier", {{"bets", {5, 10, 25}}}}};
}

class EveryMachine : public ::testing::TestWithParam<Machine> {
 protected:
  void SetUp() override { start(); }
  void start(std::vector<std::string> args = {}) {
    t = std::make_unique<GameTable>(m().scene, std::move(args));
    t->effects(true);
    t->balance(1000);
    t->pick(door_of(m().game));
  }
  const Machine& m() const { return GetParam(); }
  std::string spin_text() const {
    Button* b = t->button("SPIN");
    if (!b) b = t->button("…");
    return b ? b->text : "";
  }
  std::unique_ptr<GameTable> t;
};

TEST_P(EveryMachine, ABalanceBelowTheSmallestBetIsRefusedAndChargesNothing) {
  t->balance(3);
  t->open();
  for (int64_t bet : {5, 10, 25}) {
    Button* b = t->button("BET " + std::to_string(bet));
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->disabled) << bet;
  }
  Button* spin = t->button("SPIN");
  ASSERT_NE(spin, nullptr);
  EXPECT_FALSE(spin->disabled);
  const int64_t pulses = t->h->vibrator().pulses();
  ASSERT_TRUE(t->tap("SPIN"));
  EXPECT_EQ(t->text("Message"), "NOT ENOUGH GLOMB");
  EXPECT_EQ(t->h->vibrator().pulses(), pulses + 1);
  EXPECT_EQ(t->s().bank.glomb(), 3);
  EXPECT_TRUE(ledger_on_disk(*t, m().game).is_null());
}

TEST_P(EveryMachine, ARememberedBetIsUsedOnlyWhenItIsTheTiersAndCovered) {
  struct Case {
    const char* why;
    int64_t remembered;
    int64_t balance;
    const char* spin;
  } cases[] = {
      {"not one of the tier's bets", 7, 1000, "SPIN  5"},
      {"above the balance", 25, 20, "SPIN  5"},
      {"one of the tier's bets, covered", 10, 1000, "SPIN  10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    t->s().settings.set_value(m().bet_key, c.remembered);
    t->balance(c.balance);
    t->open();
    EXPECT_EQ(spin_text(), c.spin);
  }
  // Picking a bet remembers it for the next visit.
  ASSERT_TRUE(t->tap("BET 25"));
  t->open();
  EXPECT_EQ(spin_text(), "SPIN  25");
}

TEST_P(EveryMachine, ASpinIsBankedInOneWriteBeforeAnythingMovesAndTheReadOutWaits) {
  const uint64_t seed = m().paying_seed();
  const int64_t win = 10 * m().pays(seed);
  t->open();
  ASSERT_TRUE(t->tap("BET 10"));
  t->s().rng.seed(seed);
  const int64_t writes = t->s().save.writes();
  ASSERT_TRUE(t->tap("SPIN"));
  EXPECT_EQ(t->s().save.writes() - writes, 1) << "stake, win, ledger and goal notes in one write";

  const Record disk = t->disk();
  EXPECT_EQ(disk["glomb"], 1000 - 10 + win);
  const LedgerEntry entry = Ledger::read(disk["ledger"][m().game]);
  EXPECT_EQ(entry.hands, 1);
  EXPECT_EQ(entry.in, 10);
  EXPECT_EQ(entry.out, win);
  EXPECT_EQ(goal_progress(*t, "daily_play"), 1);
  EXPECT_EQ(goal_progress(*t, "daily_" + m().game), 1);
  // The read-out holds the balance less the stake until the result shows.
  EXPECT_EQ(t->text("Balance"), "GLOMB 990");
  EXPECT_EQ(spin_text(), "…");
  t->h->advance(4);
  EXPECT_EQ(t->text("Balance"), "GLOMB " + text::num(990 + win));
  EXPECT_EQ(spin_text(), "SPIN  10");
  EXPECT_NE(t->text("Message").find("+" + text::num(win)), std::string::npos) << t->text("Message");
}

TEST_P(EveryMachine, WithEffectsOffTheResultShowsAtOnceAndTheReadOutNeverLags) {
  const uint64_t seed = m().paying_seed();
  t->effects(false);
  t->open();
  t->s().rng.seed(seed);
  ASSERT_TRUE(t->tap("SPIN"));
  EXPECT_EQ(t->text("Balance"), "GLOMB " + text::num(t->s().bank.glomb()));
  EXPECT_EQ(spin_text(), "SPIN  5");
  EXPECT_NE(t->text("Message").find("+" + text::num(5 * m().pays(seed))), std::string::npos);
}

TEST_P(EveryMachine, ThePauseMenuStopsASpinAndClosingItLetsItEnd) {
  t->open();
  ASSERT_TRUE(t->tap("SPIN"));
  t->h->advance(0.5);
  t->h->app_paused();
  t->h->advance(10);
  EXPECT_EQ(spin_text(), "…") << "nothing runs behind the pause panel";
  EXPECT_EQ(t->text("Message"), "");
  t->h->back();
  t->h->advance(4);
  EXPECT_EQ(spin_text(), "SPIN  5");
  EXPECT_NE(t->text("Message"), "");
}

TEST_P(EveryMachine, LeavingOrKillingTheAppMidSpinLosesNothing) {
  const uint64_t seed = m().paying_seed();
  const int64_t banked = 1000 - 5 + 5 * m().pays(seed);
  for (const bool kill : {false, true}) {
    SCOPED_TRACE(kill ? "killed" : "YARD");
    start();
    t->open();
    t->s().rng.seed(seed);
    ASSERT_TRUE(t->tap("SPIN"));
    t->h->advance(0.3);
    if (kill) {
      t->restart();
    } else {
      ASSERT_TRUE(t->tap("YARD"));
      t->h->advance(0.2);
      EXPECT_EQ(t->current(), "Yard");
    }
    EXPECT_EQ(t->s().bank.glomb(), banked);
    EXPECT_EQ(Ledger::entry(t->s().save, m().game).out, 5 * m().pays(seed));
    EXPECT_TRUE(t->disk()["in_play"].is_null());
    t->open();
    EXPECT_EQ(t->text("Balance"), "GLOMB " + text::num(banked));
    EXPECT_EQ(spin_text(), "SPIN  5") << "a fresh machine, ready to spin";
  }
}

TEST_P(EveryMachine, TheSpinSwitchPlaysTheSameSpinOnEveryRun) {
  std::vector<std::string> shown;
  for (int run = 0; run < 2; ++run) {
    start({"--spin"});
    t->effects(false);
    t->open();
    shown.push_back(t->text("Message") + " / " + t->text("Balance"));
  }
  EXPECT_EQ(shown[0], shown[1]);
  EXPECT_NE(shown[0].find("GLOMB"), std::string::npos);
  EXPECT_EQ(Ledger::entry(t->s().save, m().game).hands, 1);
}

INSTANTIATE_TEST_SUITE_P(Machines, EveryMachine, ::testing::ValuesIn(machines()),
                         [](const auto& info) { return info.param.scene; });

}  // namespace

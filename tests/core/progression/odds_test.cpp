#include "core/progression/odds.h"
#include "core/catalog/games.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "core/machines/claw.h"
#include "core/machines/craps.h"
#include "core/machines/money_wheel.h"
#include "core/machines/reels.h"
#include "testing/temp_folder.h"

namespace {

// Services over a fresh user folder; with `own_data`, a data folder of the
// test's own that starts empty.
class OddsTest : public ::testing::Test {
 protected:
  void SetUp() override { services.start(); }
  void TearDown() override { data_files::set_folder({}); }

  void use_own_data() {
    shipped = data_files::folder();
    data_files::set_folder(data.path());
  }
  void copy_shipped(const std::string& name) const {
    std::filesystem::copy_file(shipped / name, data / name);
  }

  TempFolder user;
  TempFolder data;
  std::filesystem::path shipped;
  Services services{user.path(), {}};
};

}  // namespace

TEST_F(OddsTest, ShippedGamesReturnWhatTheirRuleClassesCompute) {
  Rng rng(1);
  EXPECT_DOUBLE_EQ(Odds::rtp(services, "slots"), Reels::rtp(*MachineRules::load().value));
  EXPECT_DOUBLE_EQ(Odds::rtp(services, "wheel"), MoneyWheel::rtp(*WheelRules::load().value));
  EXPECT_DOUBLE_EQ(Odds::rtp(services, "dice"), Craps(*DiceRules::load().value, rng).pass_rtp());
  for (const char* game : {"poker", "claw", "salvage", "roulette"}) {
    EXPECT_EQ(Odds::rtp(services, game), -1.0) << game;
  }
}

TEST_F(OddsTest, LinesOfTheShippedMachines) {
  EXPECT_EQ(Odds::line(services, "dice"),
            "Real craps. The pass line pays back 98.59% (edge 1.41%). The field bet pays back "
            "94.44%.");
  char expected[300];
  std::snprintf(
      expected, sizeof expected,
      "Pays back %.1f%% of every bet over the long run. Exact, from the real reel strips.",
      Odds::rtp(services, "slots") * 100);
  EXPECT_EQ(Odds::line(services, "slots"), expected);
  std::snprintf(expected, sizeof expected,
                "Pays back %.1f%% of every bet over the long run. Exact, from the real wheel: "
                "every segment and its share is printed on the machine.",
                Odds::rtp(services, "wheel") * 100);
  EXPECT_EQ(Odds::line(services, "wheel"), expected);
  Rng rng(1);
  const Claw claw(*ClawRules::load().value, rng);
  std::snprintf(expected, sizeof expected,
                "Skill. Aim at the centre of the best prize and it pays back %.1f%%. Random drops "
                "pay back %.1f%%. A centre grab holds %.1f%%, an edge grab %.1f%%.",
                claw.rtp_skilled() * 100, claw.rtp_random() * 100, claw.centre_p() * 100,
                claw.edge_p() * 100);
  EXPECT_EQ(Odds::line(services, "claw"), expected);
  EXPECT_EQ(Odds::line(services, "salvage"),
            "Free. Costs nothing, only skill. Opens when you're broke, and once a day for free.");
  EXPECT_EQ(Odds::line(services, "roulette"), "");
}

TEST_F(OddsTest, OtherGamesFilesGiveTheirFiguresAndLines) {
  use_own_data();
  data.write("blackjack.json", R"({"rtp": 0.9951, "house_edge_text": "Edge 0.49%."})");
  data.write("poker.json", R"({"rake_text": "5% of each pot."})");
  data.write("dozer.json", R"({"measured_rtp": 0.912, "measured_drops": 200000, "bolt_pay": 25})");
  EXPECT_DOUBLE_EQ(Odds::rtp(services, "blackjack"), 0.9951);
  EXPECT_EQ(Odds::line(services, "blackjack"), "Edge 0.49%.");
  EXPECT_EQ(Odds::line(services, "poker"),
            "Skill game against bots. The house only takes the rake: 5% of each pot.");
  EXPECT_DOUBLE_EQ(Odds::rtp(services, "dozer"), 0.912);
  EXPECT_EQ(Odds::line(services, "dozer"),
            "Coin pusher. A real shelf sim, nothing faked: 200000 drops measured a 91.2% return "
            "over the long run. Tokens that fall off the side are gone; a bolt pays 25x.");
}

TEST_F(OddsTest, OptionalFilesMissingOrMisshapenGiveNoFigure) {
  use_own_data();
  data.write("dozer.json", "[0.93]");  // top level not an object: read as empty
  for (const char* game : {"blackjack", "dozer"}) {
    EXPECT_EQ(Odds::rtp(services, game), -1.0) << game;
    EXPECT_EQ(Odds::line(services, game), "") << game;
  }
  EXPECT_EQ(Odds::line(services, "poker"),
            "Skill game against bots. The house only takes the rake: ");
}

TEST_F(OddsTest, FilesTheFiguresAreComputedFromMustBeThereAndSound) {
  // The slots, wheel, dice and claw figures come from their own files: the
  // board never shows those games without one.
  struct Case {
    const char* game;
    const char* file;
    const char* text;  // nullptr: the file is missing
    const char* message;
  };
  const Case cases[] = {
      {"slots", "slots_3reel.json", nullptr, "data/slots_3reel.json: missing or unreadable"},
      {"wheel", "wheel.json", R"({"name": "W", "segments": [], "bets": [5]})", "data/wheel.json"},
      {"dice", "dice.json", "{", "data/dice.json: not valid JSON"},
      {"claw", "claw.json", nullptr, "data/claw.json: missing or unreadable"},
      {"blackjack", "blackjack.json", R"({"rtp": 1e300})",
       "data/blackjack.json: key \"rtp\": must be from 0 to 10"},
      {"dozer", "dozer.json", R"({"measured_rtp": -0.5})",
       "data/dozer.json: key \"measured_rtp\": must be from 0 to 10"},
  };
  use_own_data();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.game);
    if (c.text) data.write(c.file, c.text);
    auto figure = [&] {
      if (std::string_view(c.game) == "claw") {
        Odds::line(services, c.game);
      } else {
        Odds::rtp(services, c.game);
      }
    };
    EXPECT_EXIT(figure(), testing::ExitedWithCode(2), c.message);
  }
}

TEST_F(OddsTest, FiguresAreComputedOnceAndNeverReadAgain) {
  use_own_data();
  data.write("blackjack.json", R"({"rtp": 0.99, "house_edge_text": "edge"})");
  copy_shipped("slots_3reel.json");
  const double slots = Odds::rtp(services, "slots");
  EXPECT_EQ(Odds::rtp(services, "blackjack"), 0.99);
  EXPECT_EQ(Odds::line(services, "blackjack"), "edge");
  std::filesystem::remove(data / "blackjack.json");
  std::filesystem::remove(data / "slots_3reel.json");
  EXPECT_EQ(Odds::rtp(services, "blackjack"), 0.99);
  EXPECT_EQ(Odds::line(services, "blackjack"), "edge");
  EXPECT_EQ(Odds::rtp(services, "slots"), slots);
  EXPECT_NE(Odds::line(services, "slots"), "");  // made from the cached return
}

TEST_F(OddsTest, ClawLineDrawsOneShuffleFromTheSharedGenerator) {
  services.rng.seed(4);
  Rng twin(4);
  Odds::line(services, "claw");
  twin.shuffle(ClawRules::load().value->prizes);
  EXPECT_EQ(services.rng.next(), twin.next());
  Odds::line(services, "claw");  // cached: no second machine is built
  EXPECT_EQ(services.rng.next(), twin.next());
}

TEST_F(OddsTest, WarmUpFillsBothCachesOneComputationPerStep) {
  int step = 0;
  while (Odds::warm_step(services, step)) {
    ++step;
    const size_t games_done = static_cast<size_t>(step + 1) / 2;
    EXPECT_EQ(services.odds.rtp.size(), games_done) << step;
    EXPECT_EQ(services.odds.line.size(), static_cast<size_t>(step) / 2) << step;
  }
  EXPECT_EQ(step + 1, Odds::warm_steps());
  for (const GameInfo& game : Games::all()) {
    EXPECT_TRUE(services.odds.rtp.count(game.id)) << game.id;
    EXPECT_TRUE(services.odds.line.count(game.id)) << game.id;
  }
  EXPECT_FALSE(Odds::warm_step(services, Odds::warm_steps()));
  EXPECT_FALSE(Odds::warm_step(services, -1));
}

TEST_F(OddsTest, LuckSetsTheLedgerAgainstTheReturn) {
  services.odds.rtp["slots"] = 0.955;  // a known return, as if computed
  services.odds.rtp["wheel"] = 0.5;
  struct Case {
    const char* game;
    const char* entry;
    bool some;
    int64_t expected, actual;
  };
  const Case cases[] = {
      {"slots", R"({"hands": 40, "in": 200, "out": 150})", true, 191, 150},
      {"wheel", R"({"hands": 1, "in": 5, "out": 0})", true, 3, 0},  // halves away from zero
      {"slots", R"({"hands": 3, "in": 0, "out": 50})", false, 0, 0},
      {"slots", R"({"hands": 3, "out": 50})", false, 0, 0},
      {"slots", R"({"in": 200.0, "out": "lots"})", true, 191, 0},  // a bad key counts as 0
      {"dice", R"({"hands": 3, "in": 100, "out": 120})", false, 0, 0},
      {"poker", R"({"hands": 9, "in": 100, "out": 160})", false, 0, 0},
      {"claw", R"({"hands": 9, "in": 100, "out": 160})", false, 0, 0},
      {"salvage", R"({"hands": 9, "in": 0, "out": 160})", false, 0, 0},
  };
  for (const Case& c : cases) {
    const auto luck = Odds::luck(services, c.game, Record::parse(c.entry));
    ASSERT_EQ(luck.has_value(), c.some) << c.game << " " << c.entry;
    if (!luck) continue;
    EXPECT_EQ(luck->expected, c.expected) << c.entry;
    EXPECT_EQ(luck->actual, c.actual) << c.entry;
    EXPECT_EQ(luck->diff, c.actual - c.expected) << c.entry;
  }
}

TEST_F(OddsTest, HouseTotalOverTheSaveDocumentsLedger) {
  services.odds.rtp["slots"] = 0.955;
  services.save.data["ledger"] = Record::parse(R"({
    "poker": {"hands": 4, "in": 100, "out": 160},
    "slots": {"hands": 40, "in": 200, "out": 150}})");
  const HouseTotal total = Odds::house_total(services);
  EXPECT_EQ(total.net, 10);
  EXPECT_EQ(total.luck, -41);
  EXPECT_TRUE(total.has_luck);
  const auto slots = Odds::luck(services, "slots");
  ASSERT_TRUE(slots.has_value());
  EXPECT_EQ(slots->diff, -41);
  EXPECT_FALSE(Odds::luck(services, "wheel").has_value());  // no entry yet

  services.save.data["ledger"] = Record::parse(R"({"poker": {"in": 100, "out": 160}})");
  EXPECT_FALSE(Odds::house_total(services).has_luck);
  EXPECT_EQ(Odds::house_total(services).net, 60);

  // A damaged ledger reads as what it can: a bad entry counts as zero.
  services.save.data["ledger"] = Record::parse(R"({"poker": 7, "slots": {"in": 200, "out": 150}})");
  EXPECT_EQ(Odds::house_total(services).net, -50);
  // Totals at the top of the range add up to the top, not round to a loss.
  constexpr int64_t TOP = std::numeric_limits<int64_t>::max();
  services.save.data["ledger"] =
      Record{{"poker", {{"in", 0}, {"out", TOP}}}, {"claw", {{"in", 0}, {"out", TOP}}}};
  EXPECT_EQ(Odds::house_total(services).net, TOP);
  services.save.data["ledger"] = "broken";
  EXPECT_EQ(Odds::house_total(services).net, 0);
  EXPECT_FALSE(Odds::house_total(services).has_luck);
  services.save.data.erase("ledger");
  EXPECT_EQ(Odds::house_total(services).net, 0);
}

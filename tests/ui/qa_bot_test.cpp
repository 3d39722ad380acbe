// The QA bot run inside the app as the main menu adds it: scenarios that
// hold end the app with 0, a failed step ends it with 1 and names its line.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/shell/harness.h"
#include "app/shell/qa_bot.h"
#include "app/shell/scenario.h"
#include "core/common/wall_clock.h"
#include "kit/button.h"
#include "testing/temp_folder.h"

namespace {

struct BotRun {
  int status = -1;
  std::string failure;
  int bots = 0;
};

class QaBotTest : public ::testing::Test {
 protected:
  // Plays `scenario` from the main menu until the app quits (or 30 s of game time).
  BotRun play(const std::string& scenario) {
    folder.write("scenario.txt", scenario);
    return play_file((folder / "scenario.txt").string());
  }

  // Plays whatever `--bot=PATH` names.
  BotRun play_file(const std::string& path) {
    Harness h(folder.path(), {.args = {"--demo=human", "--bot=" + path},
                              .first = "Main",
                              .clock = {[this] { return unix; },
                                        [this] { return wall_clock::local_date_at(unix); }}});
    EXPECT_TRUE(h.ok()) << h.error();
    for (int i = 0; i < 300 && !h.quit_requested(); ++i) h.advance(0.1);
    BotRun run;
    EXPECT_TRUE(h.quit_requested()) << "the bot ends the run";
    run.status = h.exit_status();
    for (const auto& c : h.tree().root().children()) {
      if (c->name != QaBot::NAME) continue;
      ++run.bots;
      if (auto* bot = dynamic_cast<QaBot*>(c.get())) run.failure = bot->failure();
    }
    return run;
  }

  TempFolder folder;
  // Local noon of some day, so that two hours later is the same day.
  int64_t unix = [] {
    std::tm noon{};
    noon.tm_year = 124;
    noon.tm_mon = 2;
    noon.tm_mday = 10;
    noon.tm_hour = 12;
    noon.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&noon));
  }();
};

TEST_F(QaBotTest, AScenarioThatHoldsEndsWithZero) {
  const BotRun run = play(
      "# a first visit, then one two hours later\n"
      "expect no ads. no buying. honest odds.\n"
      "expect +250 daily glomb\n"
      "expect_not +250 daily glomb   \u00b7   +50 from the glombyard\n"
      "later 7200\n"
      "open Main\n"
      "screen Main\n"
      "expect +50 from the glombyard\n"
      "put glomb 77\n"
      "wait 0.5\n"
      "open Main\n");
  EXPECT_EQ(run.status, 0) << run.failure;
  EXPECT_EQ(run.failure, "");
  EXPECT_EQ(run.bots, 1) << "the menu adds the bot once, however often it is built";
  EXPECT_EQ(folder.json("qa_save.json")["glomb"], 77) << "put writes the save";
}

TEST_F(QaBotTest, ATapWaitsUntilItsTargetHoldsStill) {
  // The look rows are built by the tab's tap and settle over the next
  // layouts; a tap aimed at once would land on the row above.
  const BotRun run = play(
      "put glomb 1425\n"
      "open Main\n"
      "tap WORKSHOP\n"
      "tap LOOK\n"
      "tap CARD BACK  RUST\n"
      "expect GLOMB 1,025\n");
  EXPECT_EQ(run.status, 0) << run.failure;
}

TEST_F(QaBotTest, ATapWaitsOutTheTapGuardAndATapIfGoesOnWithoutItsTarget) {
  // The lanes ignore taps for a moment after they show: a tap at once would
  // pass while the lane dropped nothing. `tap_if` skips what is not there and
  // taps what is, once it takes taps.
  const BotRun run = play(
      "setting effects false\n"
      "open Dozer\n"
      "screen Dozer\n"
      "tap Lane2\n"
      "tap_if NOTHING OF THAT NAME\n"
      "open Dozer\n"
      "tap_if Lane3\n");
  EXPECT_EQ(run.status, 0) << run.failure;
  EXPECT_EQ(folder.json("qa_save.json")["ledger"]["dozer"]["hands"], 2);
}

TEST_F(QaBotTest, WherePrintsThePointInTheWindowThatATapThereReaches) {
  // The window has half the canvas's units in points: the printed point is
  // where a finger on the window must land, not the canvas's own units.
  folder.write("scenario.txt", "where PLAY\nwhere SETTINGS\n");
  HarnessOptions options;
  options.args = {"--demo=human", "--bot=" + (folder / "scenario.txt").string()};
  options.first = "Main";
  Harness h(folder.path(), options);
  ASSERT_TRUE(h.ok()) << h.error();
  testing::internal::CaptureStdout();
  for (int i = 0; i < 100 && !h.quit_requested(); ++i) h.advance(0.1);
  const std::string out = testing::internal::GetCapturedStdout();
  ASSERT_EQ(h.exit_status(), 0);
  const Vec2 units = h.tree().size(), points = h.app().window().point_size();
  ASSERT_LT(points.x, units.x) << "a window smaller than the canvas";
  for (const std::string target : {"PLAY", "SETTINGS"}) {
    const std::string head = "WHERE " + target + " ";
    const size_t at = out.find(head);
    ASSERT_NE(at, std::string::npos) << out;
    std::istringstream line(out.substr(at + head.size()));
    float x = -1, y = -1;
    line >> x >> y;
    // Back into the tree's units as the event pump maps a pointer.
    const Node* hit = h.tree().hit({x * units.x / points.x, y * units.y / points.y});
    bool reached = false;
    for (const Node* n = hit; n; n = n->parent()) {
      if (const auto* b = dynamic_cast<const Button*>(n)) reached = reached || b->text == target;
    }
    EXPECT_TRUE(reached) << target << " at " << x << ", " << y;
  }
}

TEST_F(QaBotTest, AFailedStepEndsWithOneAndNamesItsLine) {
  struct Case {
    const char* scenario;
    const char* failure;
  };
  for (const Case& c : {
           Case{"expect CASINO LEVEL 0\nexpect NOT ON THE MENU\nexpect CASINO LEVEL 0\n",
                "line 2: expect NOT ON THE MENU: \"NOT ON THE MENU\" is not shown"},
           Case{"\n# comment\ntap NO SUCH BUTTON\n",
                "line 3: tap NO SUCH BUTTON: nothing named or showing \"NO SUCH BUTTON\""},
           Case{"expect_not PLAY\n", "line 1: expect_not PLAY: \"PLAY\" is still shown"},
           Case{"open Nowhere\n", "line 1: open Nowhere: no scene named Nowhere"},
       }) {
    const BotRun run = play(c.scenario);
    EXPECT_EQ(run.status, 1) << c.scenario;
    EXPECT_EQ(run.failure, c.failure);
  }
}

TEST_F(QaBotTest, AScenarioThatCannotBeReadFailsBeforeItStarts) {
  const BotRun run = play("expect PLAY\nwiggle PLAY\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.failure.find("line 2: unknown verb \"wiggle\""), std::string::npos) << run.failure;
}

TEST_F(QaBotTest, ANamedScenarioThatCannotBeReadOrHasNoStepsFails) {
  std::filesystem::create_directories(folder / "a_folder");
  folder.write("only_comments.txt", "# nothing to do\n\n   \n");
  struct Case {
    std::string path;
    const char* failure;
  };
  for (const Case& c : {
           Case{"", "--bot= names no scenario"},
           Case{(folder / "a_folder").string(), ": not a file"},
           Case{"/dev/null", ": not a file"},
           Case{(folder / "missing.txt").string(), "cannot read the scenario"},
           Case{(folder / "only_comments.txt").string(), ": the scenario has no steps"},
       }) {
    SCOPED_TRACE(c.path);
    const BotRun run = play_file(c.path);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.failure.find(c.failure), std::string::npos) << run.failure;
  }
}

TEST_F(QaBotTest, ALongWaitWithNothingMovingCostsNoFrames) {
  // The play helper gives the run 30 s of game time: the wait of 11 days
  // ends at once when the menu stands still (no scan line, odds warmed).
  const BotRun run = play(
      "setting effects false\n"
      "open Main\n"
      "wait 1000000\n"
      "expect PLAY\n");
  EXPECT_EQ(run.status, 0) << run.failure;
}

TEST_F(QaBotTest, AWaitRunsItsFramesWhileSomethingMoves) {
  // With effects on, the menu's scan line moves every frame for its first
  // sweeps: a wait of 10 s then lasts 10 s of game time, frame by frame.
  folder.write("scenario.txt", "wait 10\nexpect PLAY\n");
  Harness h(folder.path(), {.args = {"--demo=human", "--bot=" + (folder / "scenario.txt").string()},
                            .first = "Main",
                            .clock = {}});
  ASSERT_TRUE(h.ok()) << h.error();
  h.advance(9);
  EXPECT_FALSE(h.quit_requested()) << "the wait ended early";
  h.advance(1.5);
  EXPECT_TRUE(h.quit_requested());
  EXPECT_EQ(h.exit_status(), 0);
}

TEST_F(QaBotTest, AShotThatCannotBeSavedFailsItsStep) {
  const BotRun run = play("expect PLAY\nshot /dev/full\nexpect PLAY\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.failure.find("line 2: shot /dev/full: cannot save the screenshot /dev/full"),
            std::string::npos)
      << run.failure;
}

TEST(ScenarioTest, ReadsEveryLineOrNamesTheFirstBadOne) {
  const auto good = Scenario::parse(
      "  tap GOALS\n"
      "expect GOALS  2\r\n"
      "wait 1.5\n"
      "put yard {\"level\": 10, \"last\": 1.0}\n"
      "\n"
      "seed 42\n"
      "quit\n");
  ASSERT_FALSE(good.error) << *good.error;
  ASSERT_EQ(good.steps.size(), 6u);
  EXPECT_EQ(good.steps[1].arg, "GOALS  2") << "inner spaces are kept";
  EXPECT_EQ(good.steps[2].seconds, 1.5);
  EXPECT_EQ(good.steps[3].key, "yard");
  EXPECT_EQ(good.steps[3].value["level"], 10);
  EXPECT_EQ(good.steps[4].whole, 42u);
  EXPECT_EQ(good.steps[5].line, 7);

  struct Case {
    const char* text;
    const char* error;
  };
  for (const Case& c : {
           Case{"tap\n", "line 1: tap needs a text after it"},
           Case{"wait\n", "line 1: wait needs a number of seconds, 0 or more"},
           Case{"wait soon\n", "line 1: wait needs a number of seconds, 0 or more"},
           Case{"wait -1\n", "line 1: wait needs a number of seconds, 0 or more"},
           Case{"back now\n", "line 1: back takes nothing after it"},
           Case{"tap A\nput glomb {broken\n", "line 2: the value of glomb is not JSON: {broken"},
           Case{"put glomb\n", "line 1: put needs a key and a JSON value"},
           Case{"seed -3\n", "line 1: seed needs a whole number, 0 or more"},
           Case{"seed 1.5\n", "line 1: seed needs a whole number, 0 or more"},
           Case{"seed 99999999999999999999999\n", "line 1: seed needs a whole number, 0 or more"},
           Case{"later 1e30\n", "line 1: later takes at most 1000000000 seconds"},
           Case{"wait inf\n", "line 1: wait takes at most 1000000000 seconds"},
       }) {
    const auto parsed = Scenario::parse(c.text);
    EXPECT_EQ(parsed.error.value_or("(none)"), c.error) << c.text;
    EXPECT_TRUE(parsed.steps.empty());
  }
}

}  // namespace

// A scripted run reads a clock of its own, so that its "two hours later" lands
// on the same day at whatever hour the tests run: late in the evening the real
// clock made it the next day, with a second daily gift the scenario said
// would not come.
TEST(ScriptedClock, KeepsTheRealDateRunsOnAndLeavesTheAfternoonForLaterSteps) {
  const int64_t midnight = wall_clock::local_midnight(wall_clock::unix_seconds());
  int64_t before = 0;
  for (const int64_t into_day : {int64_t{0}, int64_t{1}, int64_t{11 * 3600 + 59 * 60},
                                 int64_t{21 * 3600 + 59 * 60}, int64_t{86399}}) {
    const int64_t real = midnight + into_day;
    const int64_t scripted = wall_clock::scripted_unix_seconds(real);
    SCOPED_TRACE(into_day);
    EXPECT_EQ(wall_clock::local_date_at(scripted), wall_clock::local_date_at(real));
    EXPECT_EQ(wall_clock::local_date_at(scripted + 7200), wall_clock::local_date_at(real));
    EXPECT_NE(wall_clock::local_date_at(scripted + 86400), wall_clock::local_date_at(real));
    EXPECT_GE(scripted, before) << "the clock never runs back, within a day or past midnight";
    before = scripted;
  }
  EXPECT_GT(wall_clock::scripted_unix_seconds(midnight + 86400), before);
}

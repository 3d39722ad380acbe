// The main menu driven through the app: claims at each visit, the casino
// labels and the goal count, PLAY into an open hand or the yard, the
// animations with effects on and off, the odds warm-up and the test hooks.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/shell/harness.h"
#include "core/progression/goals.h"
#include "core/progression/workshop.h"
#include "device/navigator.h"
#include "kit/button.h"
#include "kit/label.h"
#include "testing/temp_folder.h"
#include "ui/main_menu.h"
#include "ui/root_tags.h"

namespace {

// A time of day the test moves by hand.
struct TestClock {
  int64_t unix = 1'700'000'000;
  std::string date = "2024-03-10";
  Clock clock() {
    return {[this] { return unix; }, [this] { return date; }};
  }
};

// A stand-in screen that only says its name.
ScreenRegistry::Factory plain_screen(const std::string& name) {
  return [name](Globals&) { return std::make_unique<Node>(name); };
}

std::string text_of(Harness& h, const char* name) {
  Node* n = h.find(name);
  if (auto* l = dynamic_cast<Label*>(n)) return l->text;
  if (auto* b = dynamic_cast<Button*>(n)) return b->text;
  return "<no " + std::string(name) + ">";
}

class MainMenuTest : public ::testing::Test {
 protected:
  std::unique_ptr<Harness> start(std::vector<std::string> args = {}, std::string first = "Main") {
    auto h = std::make_unique<Harness>(
        folder.path(), HarnessOptions{.args = std::move(args), .first = "", .clock = time.clock()});
    EXPECT_TRUE(h->ok()) << h->error();
    if (!first.empty()) {
      EXPECT_TRUE(h->open(first));
    }
    return h;
  }
  void effects(Harness& h, bool on) { h.services().settings.set_value("effects", on); }

  TempFolder folder;
  TestClock time;
};

TEST_F(MainMenuTest, ClaimsTheYardAndTheGiftAtEachVisit) {
  auto h = start();
  // A new save: the gift is paid; the yard's clock only starts.
  EXPECT_EQ(text_of(*h, "YardClaimed"), "+250 daily glomb");
  EXPECT_EQ(h->services().bank.glomb(), 1250);

  // Back a minute later the same day: nothing is due, so no note at all.
  time.unix += 60;
  ASSERT_TRUE(h->open("Main"));
  EXPECT_EQ(h->find("YardClaimed"), nullptr);
  EXPECT_EQ(h->services().bank.glomb(), 1250);

  // The next day, two hours after the clock started: both parts, the gift first.
  time.unix += 2 * 3600 - 60;
  time.date = "2024-03-11";
  ASSERT_TRUE(h->open("Main"));
  EXPECT_EQ(text_of(*h, "YardClaimed"), "+250 daily glomb   \u00b7   +50 from the glombyard");
  EXPECT_EQ(h->services().bank.glomb(), 1550);
  h->services().save.finish();
  EXPECT_EQ(folder.json("save.json")["glomb"], 1550) << "the claims are written";
}

TEST_F(MainMenuTest, AClockWalkedBackAndForthPaysOnlyForTimeAndDaysPastTheLatestSeen) {
  constexpr int64_t HOUR = 3600;
  const int64_t t0 = time.unix;
  auto h = start();  // the gift of the first day; the yard's count starts
  struct Step {
    int64_t hours;  // from the first visit
    const char* date;
    int64_t paid;
  };
  const Step walk[] = {
      {8, "2024-03-10", 200},   // a full yard, the same day
      {0, "2024-03-10", 0},     // back 8 h: nothing
      {8, "2024-03-10", 0},     // forward again to what was seen: nothing
      {0, "2024-03-10", 0},     // and back, and so on
      {8, "2024-03-10", 0},     //
      {16, "2024-03-11", 450},  // 8 h past the latest seen, and the next day's gift
      {2, "2024-03-10", 0},     // the date set back
      {16, "2024-03-11", 0},    // and forward to the day already paid
      {40, "2024-04-30", 450},  // far forward pays as that day: a full yard and a gift
      {17, "2024-03-11", 0},    // far back, past what the day clock holds
      {41, "2024-04-30", 25},   // back again: the hour past the latest seen only
      {41, "2024-05-01", 250},  // and a new day only after the last
  };
  int64_t bank = h->services().bank.glomb();
  for (const Step& step : walk) {
    SCOPED_TRACE(std::to_string(step.hours) + " h, " + step.date);
    time.unix = t0 + step.hours * HOUR;
    time.date = step.date;
    ASSERT_TRUE(h->open("Main"));
    const int64_t now = h->services().bank.glomb();
    EXPECT_EQ(now - bank, step.paid);
    bank = now;
  }
  h->services().save.finish();
  EXPECT_EQ(folder.json("save.json")["clock"]["unix"], t0 + 41 * HOUR);
  EXPECT_EQ(folder.json("save.json")["clock"]["date"], "2024-05-01");
}

TEST_F(MainMenuTest, YardIncomeAloneShowsOnlyItsPart) {
  auto h = start();
  time.unix += 4 * 3600;
  ASSERT_TRUE(h->open("Main"));
  EXPECT_EQ(text_of(*h, "YardClaimed"), "+100 from the glombyard");
}

TEST_F(MainMenuTest, CasinoLabelsFollowTheTotalSpent) {
  struct Case {
    int64_t spent;
    const char* level;
    const char* next;
  };
  auto h = start({}, "");
  for (const Case& c : {Case{0, "CASINO LEVEL 0", "spent 0 of 500 for level 1"},
                        Case{2000, "CASINO LEVEL 2", "spent 2000 of 5000 for level 3"},
                        Case{4'000'000, "CASINO LEVEL 10", "spent 4000000   \u00b7   top level"}}) {
    Workshop::state(h->services())["spent"] = c.spent;
    ASSERT_TRUE(h->open("Main"));
    EXPECT_EQ(text_of(*h, "CasinoLevel"), c.level) << c.spent;
    EXPECT_EQ(text_of(*h, "CasinoNext"), c.next) << c.spent;
  }
}

TEST_F(MainMenuTest, ClosingAnOverlayRefreshesTheLabelsAndTheGoalCount) {
  auto h = start({}, "");
  ASSERT_TRUE(h->open("Main"));
  EXPECT_EQ(text_of(*h, "GOALS"), "GOALS");

  ASSERT_TRUE(h->tap_text("GOALS"));
  ASSERT_NE(h->find("GoalsScreen"), nullptr);
  // What the overlay does while it is open shows only once it has gone.
  Services& s = h->services();
  Goals::note(s, time.date, "bj_natural");
  Goals::note(s, time.date, "claw_win");
  Workshop::state(s)["spent"] = 600;
  h->advance(0.1);
  EXPECT_EQ(text_of(*h, "CasinoLevel"), "CASINO LEVEL 0");
  ASSERT_TRUE(h->tap_text("BACK"));
  h->advance(0.05);
  EXPECT_EQ(text_of(*h, "GOALS"), "GOALS  2");
  EXPECT_EQ(text_of(*h, "CasinoLevel"), "CASINO LEVEL 1");
  EXPECT_EQ(text_of(*h, "CasinoNext"), "spent 600 of 2000 for level 2");

  // The workshop's door works the same way.
  ASSERT_TRUE(h->tap_text("WORKSHOP"));
  Workshop::state(s)["spent"] = 2500;
  ASSERT_TRUE(h->tap_text("BACK"));
  h->advance(0.05);
  EXPECT_EQ(text_of(*h, "CasinoLevel"), "CASINO LEVEL 2");
}

TEST_F(MainMenuTest, AnOverlayNotInThisBuildSaysComingSoon) {
  auto h = start({}, "");
  h->app().registry().remove("Glombyard");
  ASSERT_TRUE(h->open("Main"));
  EXPECT_EQ(h->find_text("COMING SOON"), nullptr);
  ASSERT_TRUE(h->tap_text("GLOMBYARD"));
  EXPECT_NE(h->find_text("COMING SOON"), nullptr);
  EXPECT_EQ(h->nav().screen()->name, "Main");
  h->advance(2);
  EXPECT_EQ(h->find_text("COMING SOON"), nullptr) << "the note goes by itself";
}

TEST_F(MainMenuTest, PlayOpensTheOpenHandOrTheYard) {
  struct Case {
    const char* name;
    Record in_play;
    const char* opens;
    bool slot_kept;
  };
  const Record dice_hand = {{"game", "dice"}, {"state", {{"point", 6}}}, {"tier", 0}};
  const Record damaged = {{"game", "dice"}, {"state", "torn"}};
  auto h = start({}, "");
  // Stand-ins: what is checked is which screen the menu opens.
  for (const char* scene : {"Dice", "Yard"}) h->app().registry().add(scene, plain_screen(scene));
  for (const Case& c :
       {Case{"an open dice hand", dice_hand, "Dice", true},
        Case{"a damaged slot", damaged, "Yard", false}, Case{"no hand", nullptr, "Yard", false}}) {
    RootTags::set_flag(h->tree(), RootTags::YARD_SEEN, false);
    h->services().save.data["in_play"] = c.in_play;
    h->services().save.write();
    ASSERT_TRUE(h->open("Main"));
    const int64_t pulses = h->vibrator().pulses();
    ASSERT_TRUE(h->tap_text("PLAY"));
    EXPECT_EQ(h->vibrator().pulses(), pulses + 1) << c.name << ": a tick";
    h->advance(0.2);
    ASSERT_NE(h->nav().screen(), nullptr);
    EXPECT_EQ(h->nav().screen()->name, c.opens) << c.name;
    h->services().save.finish();
    EXPECT_EQ(folder.json("save.json")["in_play"].is_null(), !c.slot_kept) << c.name;
    EXPECT_TRUE(RootTags::flag(h->tree(), RootTags::YARD_SEEN)) << c.name;
  }
}

TEST_F(MainMenuTest, PlayWithoutTheYardInThisBuildStaysOnTheMenu) {
  auto h = start();
  h->app().registry().remove("Yard");
  ASSERT_TRUE(h->tap_text("PLAY"));
  h->advance(0.2);
  EXPECT_EQ(h->nav().screen()->name, "Main");
  EXPECT_NE(h->find_text("COMING SOON"), nullptr);
}

TEST_F(MainMenuTest, UnderlineGrowsAndScanLineSweepsWithEffectsOn) {
  auto h = start();
  Node* underline = h->find("Underline");
  ASSERT_NE(underline, nullptr);
  EXPECT_LT(underline->size().x, 560);
  h->advance(0.25);
  EXPECT_FLOAT_EQ(underline->size().x, 560);
  EXPECT_FLOAT_EQ(underline->size().y, 16);

  Node* scan = h->find("Scanline");
  ASSERT_NE(scan, nullptr);
  EXPECT_FLOAT_EQ(scan->size().x, 1080);
  h->advance(3 - 0.25);
  EXPECT_NEAR(scan->rect().y, 960, 20) << "halfway down after 3 s";
  h->advance(3.5);
  EXPECT_NEAR(scan->rect().y, 160, 20) << "starts again at the top";
}

TEST_F(MainMenuTest, EffectsOffDrawTheUnderlineAtOnceAndNoScanLine) {
  auto h = start({}, "");
  effects(*h, false);
  ASSERT_TRUE(h->open("Main"));
  EXPECT_EQ(h->find("Scanline"), nullptr);
  ASSERT_NE(h->find("Underline"), nullptr);
  EXPECT_FLOAT_EQ(h->find("Underline")->size().x, 560);
}

TEST_F(MainMenuTest, OddsWarmUpTakesOneStepAFrame) {
  auto h = start({}, "");
  OddsCache& odds = h->services().odds;
  ASSERT_TRUE(odds.rtp.empty());
  ASSERT_TRUE(h->open("Main"));
  size_t filled = odds.rtp.size() + odds.line.size();
  for (int frame = 0; frame < 30; ++frame) {
    h->advance(Harness::FRAME_SECS);
    const size_t now = odds.rtp.size() + odds.line.size();
    EXPECT_LE(now, filled + 1) << "frame " << frame;
    filled = now;
  }
  EXPECT_EQ(odds.rtp.size(), 8u);
  EXPECT_EQ(odds.line.size(), 8u);
}

TEST_F(MainMenuTest, PanelHooksOpenTheirOverlayAtOnce) {
  for (const char* which : {"settings", "controls"}) {
    const std::string arg = std::string("--panel=") + which;
    const std::string shown =
        std::string(which) == "settings" ? "SettingsScreen" : "ControlsScreen";
    const std::string other = shown == "SettingsScreen" ? "ControlsScreen" : "SettingsScreen";
    auto h = start({arg});
    Node* overlay = h->find(shown);
    ASSERT_NE(overlay, nullptr) << arg;
    EXPECT_EQ(overlay->parent(), h->nav().screen()) << arg << ": over the menu, as its child";
    EXPECT_EQ(h->nav().screen()->name, "Main");
    EXPECT_EQ(h->find(other), nullptr) << arg;
  }
}

TEST_F(MainMenuTest, SettingsOpenOverTheMenuAndTheBackKeyClosesThem) {
  auto h = start();
  ASSERT_TRUE(h->tap_text("SETTINGS"));
  ASSERT_NE(h->find("SettingsScreen"), nullptr);
  EXPECT_EQ(h->find("SettingsScreen")->parent(), h->nav().screen());
  h->back();
  h->advance(0.05);
  EXPECT_EQ(h->find("SettingsScreen"), nullptr);
  EXPECT_TRUE(h->tap_text("CONTROLS")) << "the menu takes taps again";
  EXPECT_NE(h->find("ControlsScreen"), nullptr);
}

TEST_F(MainMenuTest, PrintsReadyAndQuitEndsTheApp) {
  auto h = start();
  EXPECT_EQ(h->console().back(), "READY main_menu");
  EXPECT_EQ(text_of(*h, "Tagline"), "no ads. no buying. honest odds.");
  EXPECT_FALSE(h->quit_requested());
  ASSERT_TRUE(h->tap_text("QUIT"));
  EXPECT_TRUE(h->quit_requested());
  EXPECT_EQ(h->exit_status(), 0);
}

}  // namespace

namespace {

TEST(MainMenuSave, ASaveThatCannotBeReadIsNamedOnTheMenuAndNotWrittenOver) {
  TempFolder folder;
  {
    Harness h(folder.path(), {.args = {}, .first = "Main", .clock = {}});
    ASSERT_TRUE(h.ok()) << h.error();
    EXPECT_EQ(h.find("SaveProblem"), nullptr) << "a readable save says nothing";
  }
  std::filesystem::remove(folder / "save.json");
  // A folder in the save's place: it opens but cannot be read.
  std::filesystem::create_directories(folder / "save.json" / "kept");
  testing::internal::CaptureStderr();
  Harness h(folder.path(), {.args = {}, .first = "Main", .clock = {}});
  testing::internal::GetCapturedStderr();
  ASSERT_TRUE(h.ok()) << h.error();
  ASSERT_NE(h.find_text(MainMenu::SAVE_PROBLEM_TEXT), nullptr);
  EXPECT_TRUE(h.find_text(MainMenu::SAVE_PROBLEM_TEXT)->visible);
  EXPECT_EQ(h.services().save.version(), 0) << "the gift claimed on the menu is not written";
  EXPECT_TRUE(std::filesystem::is_directory(folder / "save.json" / "kept"));
  EXPECT_FALSE(std::filesystem::exists(folder / "save.json.bad"));
}

}  // namespace

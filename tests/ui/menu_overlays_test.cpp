// The goals, glombyard and workshop overlays opened from the main menu: each
// covers the menu, closes by BACK or the back key, and the menu shows what
// changed once it has gone.
#include <gtest/gtest.h>

#include "app/shell/harness.h"
#include "core/progression/goals.h"
#include "core/progression/workshop.h"
#include "core/progression/yard_income.h"
#include "device/navigator.h"
#include "testing/probe.h"
#include "testing/temp_folder.h"
#include "ui/glombyard_screen.h"

namespace {

class MenuOverlaysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HarnessOptions options;
    options.first = "Main";
    options.clock.unix_seconds = [this] { return now; };
    options.clock.local_date = [this] { return date; };
    h = std::make_unique<Harness>(folder.path(), options);
    ASSERT_TRUE(h->ok()) << h->error();
    ASSERT_NE(h->find("Main"), nullptr);
  }

  /// Whether `node` lies inside the main menu.
  bool over_menu(const Node* node) const {
    for (const Node* n = node; n; n = n->parent()) {
      if (n == h->find("Main")) return true;
    }
    return false;
  }

  int64_t now = 1'700'000'000;
  std::string date = "2024-05-10";
  TempFolder folder;
  std::unique_ptr<Harness> h;
};

TEST_F(MenuOverlaysTest, WorkshopPurchaseShowsOnTheMenuAfterBack) {
  h->services().bank.reset(2000);
  ASSERT_TRUE(h->tap_text("WORKSHOP"));
  Node* shop = h->find("WorkshopScreen");
  ASSERT_TRUE(over_menu(shop));
  ASSERT_TRUE(h->tap(h->find("Row_1")));  // the cap step: casino levels 1 and 2
  ASSERT_TRUE(h->tap(h->find("LevelUp")));
  ASSERT_TRUE(h->tap_text("BACK"));
  h->advance(0.1);
  EXPECT_FALSE(h->tree().alive(shop));
  EXPECT_EQ(h->find("OverlayHost"), nullptr);  // nothing is left over the menu
  EXPECT_EQ(probe::text(h->find("Main"), "CasinoLevel"), "CASINO LEVEL 2");
  // The menu takes taps again.
  EXPECT_TRUE(h->tap_text("WORKSHOP"));
}

TEST_F(MenuOverlaysTest, GoalClaimedInTheOverlayLeavesTheMenuCount) {
  Goals::note(h->services(), date, "bj_natural", 1);
  Goals::note(h->services(), date, "claw_win", 1);
  h->advance(0.1);
  // The menu counts at its refresh; opening and closing the goals reads them anew.
  ASSERT_TRUE(h->tap(h->find("GOALS") ? h->find("GOALS") : h->find_text("GOALS")));
  ASSERT_TRUE(over_menu(h->find("GoalsScreen")));
  ASSERT_TRUE(h->tap(h->find("Goal_bj_natural")));
  h->back();
  h->advance(0.1);
  EXPECT_EQ(h->find("GoalsScreen"), nullptr);
  EXPECT_NE(h->find_text("GOALS  1"), nullptr);
}

TEST_F(MenuOverlaysTest, PrestigeFromTheMenuKeepsTheFreshScreenOverIt) {
  Record& yard = YardIncome::state(h->services());
  yard["level"] = 10;
  ASSERT_TRUE(h->tap_text("GLOMBYARD"));
  ASSERT_TRUE(h->tap(h->find("Prestige")));
  ASSERT_TRUE(h->tap_text(Glombyard::ARMED));
  h->advance(0.1);
  Node* fresh = h->find("Glombyard");
  ASSERT_TRUE(over_menu(fresh));
  EXPECT_EQ(probe::text(fresh, "Level"), "LEVEL 1");
  // The menu hears the close of the fresh screen, not only of the one it opened.
  Workshop::state(h->services())["spent"] = 600;
  h->back();
  h->advance(0.1);
  EXPECT_EQ(probe::text(h->find("Main"), "CasinoLevel"), "CASINO LEVEL 1");
  EXPECT_EQ(h->find("Glombyard"), nullptr);
  EXPECT_EQ(h->find("OverlayHost"), nullptr);
  EXPECT_NE(h->find("Main"), nullptr);
}

TEST_F(MenuOverlaysTest, EveryOverlayOpensTheSameWayOverTheWholeMenu) {
  struct Case {
    const char* button;
    const char* overlay;
  };
  for (const Case& c : {Case{"GOALS", "GoalsScreen"}, Case{"GLOMBYARD", "Glombyard"},
                        Case{"WORKSHOP", "WorkshopScreen"}, Case{"CONTROLS", "ControlsScreen"},
                        Case{"SETTINGS", "SettingsScreen"}}) {
    SCOPED_TRACE(c.overlay);
    ASSERT_TRUE(h->tap_text(c.button));
    Node* overlay = h->find(c.overlay);
    ASSERT_TRUE(over_menu(overlay));
    // Drawn after everything the menu draws on top of its own widgets (the scan line).
    const std::vector<Node*> order = h->find("Main")->draw_order();
    EXPECT_EQ(order.back(), overlay);
    EXPECT_FALSE(h->tap_text("PLAY")) << "the menu below takes no taps";
    h->back();
    h->advance(0.1);
    EXPECT_FALSE(h->tree().alive(overlay));
    EXPECT_EQ(h->nav().screen()->name, "Main");
  }
}

}  // namespace

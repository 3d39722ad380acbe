#include "games/common/pause_menu.h"

#include <gtest/gtest.h>

#include "device/navigator.h"
#include "testing/stand_ins.h"
#include "testing/temp_folder.h"

namespace {

class PauseMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.ok()) << h.error();
    add_stand_ins(h);
    ASSERT_TRUE(h.open("Slots"));
    game = current_game(h);
    ASSERT_NE(game, nullptr);
  }
  Node* panel() const { return h.find("PausePanel"); }
  bool paused() { return h.tree().paused(); }

  TempFolder folder;
  Harness h{folder.path()};
  StandInGame* game = nullptr;
};

TEST_F(PauseMenuTest, PauseButtonStopsTheGameWhileThePanelSlidesIn) {
  h.advance(Navigator::TAP_WAIT_SECS + 0.1);  // past the new screen's tap guard
  const double before = game->played_secs;
  ASSERT_GT(before, 0.4);
  const int64_t pulses = h.vibrator().pulses();

  ASSERT_TRUE(h.tap(h.find("PauseButton")));
  EXPECT_TRUE(game->menu->is_open());
  EXPECT_TRUE(paused());
  EXPECT_EQ(h.vibrator().pulses(), pulses + 1);
  ASSERT_TRUE(panel()->visible);
  EXPECT_LT(panel()->offset_top, 0) << "the panel starts above the screen";

  h.advance(0.5);
  EXPECT_EQ(panel()->offset_top, 0) << "the slide runs while the game is paused";
  EXPECT_EQ(game->played_secs, before) << "the game's clock stands still";
  EXPECT_NE(h.find_text("PAUSED"), nullptr);

  ASSERT_TRUE(h.tap_text("RESUME"));
  EXPECT_FALSE(game->menu->is_open());
  EXPECT_FALSE(paused());
  EXPECT_FALSE(panel()->visible);
  EXPECT_EQ(game->resumes, 1);
  h.advance(0.5);
  EXPECT_GT(game->played_secs, before + 0.4);
}

TEST_F(PauseMenuTest, WithEffectsOffThePanelShowsInPlace) {
  h.services().settings.set_value("effects", false);
  ASSERT_TRUE(h.tap(h.find("PauseButton")));
  EXPECT_TRUE(panel()->visible);
  EXPECT_EQ(panel()->offset_top, 0);
}

TEST_F(PauseMenuTest, OpeningAnOpenMenuOrClosingAClosedOneChangesNothing) {
  const int64_t pulses = h.vibrator().pulses();
  game->menu->close();
  EXPECT_EQ(game->resumes, 0);
  EXPECT_FALSE(paused());

  game->menu->open();
  game->menu->open();
  EXPECT_EQ(h.vibrator().pulses(), pulses + 1);
  game->menu->close();
  game->menu->close();
  EXPECT_EQ(game->resumes, 1);
  EXPECT_FALSE(paused());
}

TEST_F(PauseMenuTest, BackKeyTogglesTheMenu) {
  h.back();
  EXPECT_TRUE(game->menu->is_open());
  EXPECT_TRUE(paused());
  h.back();
  EXPECT_FALSE(game->menu->is_open());
  EXPECT_FALSE(paused());
  EXPECT_EQ(game->resumes, 1);
}

// Each overlay of the panel takes the back key before the menu does: one
// press closes it alone, the next closes the menu.
TEST_F(PauseMenuTest, BackKeyClosesTheOverlayOverThePanelFirst) {
  const struct {
    const char* button;
    const char* overlay;
  } cases[] = {
      {"SETTINGS", "SettingsScreen"}, {"CONTROLS", "ControlsScreen"}, {"ODDS", "OddsBoard"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.overlay);
    h.back();
    h.advance(0.2);
    ASSERT_TRUE(h.tap_text(c.button));
    ASSERT_NE(h.find(c.overlay), nullptr);

    h.back();
    EXPECT_EQ(h.find(c.overlay), nullptr);
    EXPECT_TRUE(game->menu->is_open());
    EXPECT_TRUE(paused());

    h.back();
    EXPECT_FALSE(game->menu->is_open());
    EXPECT_FALSE(paused());
  }
}

TEST_F(PauseMenuTest, OverlaysWorkWhileThePanelHasTheGamePaused) {
  h.back();
  ASSERT_TRUE(h.tap_text("CONTROLS"));
  ASSERT_TRUE(h.tap_text("BACK")) << "the controls screen takes taps while paused";
  EXPECT_EQ(h.find("ControlsScreen"), nullptr);
  EXPECT_TRUE(game->menu->is_open());
}

TEST_F(PauseMenuTest, ClosingTheMenuTakesItsOverlaysWithIt) {
  h.back();
  ASSERT_TRUE(h.tap_text("SETTINGS"));
  game->menu->close();
  h.advance(0.1);
  EXPECT_EQ(h.find("SettingsScreen"), nullptr);
  game->menu->open();
  EXPECT_EQ(h.find("SettingsScreen"), nullptr) << "a later open starts with the bare panel";
}

TEST_F(PauseMenuTest, GoingToTheBackgroundOpensTheMenuAndLeavesAnOpenOneOpen) {
  h.app_paused();
  EXPECT_TRUE(game->menu->is_open());
  EXPECT_TRUE(paused());
  const int64_t pulses = h.vibrator().pulses();
  h.app_paused();
  EXPECT_TRUE(game->menu->is_open());
  EXPECT_EQ(h.vibrator().pulses(), pulses);
  EXPECT_EQ(game->resumes, 0);
}

TEST_F(PauseMenuTest, ScreensWithoutAMenuIgnoreTheBackgroundAndTheBackKey) {
  ASSERT_TRUE(h.open("Yard"));
  h.app_paused();
  h.back();
  EXPECT_FALSE(paused());
  EXPECT_EQ(h.find("PausePanel"), nullptr);
}

TEST_F(PauseMenuTest, QuitToYardAnnouncesAndLandsInTheYardRunning) {
  h.back();
  h.advance(0.2);
  ASSERT_TRUE(h.tap_text("QUIT TO YARD"));
  EXPECT_EQ(game->quits, 1);
  h.advance(0.3);
  ASSERT_NE(h.nav().screen(), nullptr);
  EXPECT_EQ(h.nav().screen()->name, "Yard");
  EXPECT_FALSE(paused());
}

TEST_F(PauseMenuTest, AMenuOnAScreenBeingReplacedDoesNotPauseTheNextOne) {
  h.services().settings.set_value("effects", false);
  h.nav().go("Yard");  // the game screen goes at the end of the frame
  h.app_paused();
  h.advance(0.1);
  EXPECT_EQ(h.nav().screen()->name, "Yard");
  EXPECT_FALSE(paused());
}

}  // namespace

#include <gtest/gtest.h>

#include <filesystem>

#include "app/shell/harness.h"
#include "device/back.h"
#include "device/navigator.h"
#include "testing/temp_folder.h"

namespace {

// A game-like screen: a pause menu that toggles, a settings overlay it can
// open, and a shelf that saves on the way to the background.
struct GameScreen {
  Node* menu = nullptr;
  std::vector<std::string>* log = nullptr;
};

std::unique_ptr<Node> game_screen(Globals& g, std::vector<std::string>& log) {
  auto screen = std::make_unique<Node>("Game");
  g.art.fill(*screen);
  Node& shelf = screen->add<Node>("Shelf");
  shelf.add_to_group(Back::SAVES_ON_PAUSE, [&log] { log.push_back("saved"); });
  Node& menu = screen->add<Node>("PauseMenu");
  menu.process_mode = ProcessMode::always;
  menu.visible = false;
  menu.cancel_role = CancelRole::last;
  auto open = [&g, &menu, &log] {
    log.push_back("open");
    menu.visible = true;
    g.tree.set_paused(true);
  };
  menu.add_to_group(Back::PAUSE_MENU, open);
  // The menu answers even while hidden: a closed menu opens.
  menu.on_cancel = [&g, &menu, &log, open] {
    if (menu.visible) {
      log.push_back("close");
      menu.visible = false;
      g.tree.set_paused(false);
    } else {
      open();
    }
    return true;
  };
  return screen;
}

class Services_ : public ::testing::Test {
 protected:
  Services_() {
    h.app().registry().add("Game", [this](Globals& g) { return game_screen(g, log); });
    h.app().registry().add("Menu", [](Globals& g) {
      auto screen = std::make_unique<Node>("Menu");
      g.art.fill(*screen);
      return screen;
    });
  }
  TempFolder folder;
  Harness h{folder.path()};
  std::vector<std::string> log;
};

TEST_F(Services_, BackClosesTheOverlayOpenedLastThenTogglesThePauseMenu) {
  ASSERT_TRUE(h.ok()) << h.error();
  ASSERT_TRUE(h.open("Game"));
  Node* menu = h.find("PauseMenu");
  h.back();
  EXPECT_TRUE(menu->visible);
  EXPECT_TRUE(h.tree().paused());
  // Settings opened from the pause menu: the next press closes it only.
  Node& settings = menu->add<Node>("SettingsScreen");
  settings.cancel_role = CancelRole::overlay;
  settings.on_cancel = [&settings] { return settings.queue_free(), true; };
  h.back();
  EXPECT_EQ(h.find("SettingsScreen"), nullptr);
  EXPECT_TRUE(menu->visible);
  h.back();
  EXPECT_FALSE(menu->visible);
  EXPECT_FALSE(h.tree().paused());
  EXPECT_EQ(log, (std::vector<std::string>{"open", "close"}));
}

TEST_F(Services_, BackgroundSavesThenOpensThePauseMenu) {
  ASSERT_TRUE(h.ok()) << h.error();
  ASSERT_TRUE(h.open("Menu"));
  h.app_paused();  // a screen without either group: nothing happens
  h.back();
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(h.tree().paused());
  ASSERT_TRUE(h.open("Game"));
  h.app_paused();
  EXPECT_EQ(log, (std::vector<std::string>{"saved", "open"}));
  EXPECT_TRUE(h.tree().paused());
}

TEST(Haptics, PulsesHonourTheSettingAndTheDevice) {
  TempFolder folder;
  Harness phone(folder.path());
  ASSERT_TRUE(phone.ok()) << phone.error();
  phone.app().haptic().tick();
  EXPECT_EQ(phone.vibrator().pulses(), 1);
  EXPECT_EQ(phone.vibrator().last_ms(), 10);
  phone.app().haptic().heavy();
  EXPECT_EQ(phone.vibrator().last_ms(), 60);
  phone.services().settings.set_value("haptics", false);
  phone.app().haptic().tick();
  phone.app().haptic().heavy();
  EXPECT_EQ(phone.vibrator().pulses(), 2);

  TempFolder other;
  HarnessOptions desk;
  desk.handheld = false;
  Harness desktop(other.path(), desk);
  desktop.app().haptic().heavy();
  EXPECT_EQ(desktop.vibrator().pulses(), 0);
}

TEST(FrameRate, CapFollowsFps30AtStartAndAfterApply) {
  TempFolder folder;
  {
    Harness h(folder.path());
    ASSERT_TRUE(h.ok()) << h.error();
    EXPECT_EQ(h.app().clock().cap(), 60);
    h.services().settings.set_value("fps30", true);
    h.services().settings.apply();
    EXPECT_EQ(h.app().clock().cap(), 30);
  }
  Harness restarted(folder.path());
  EXPECT_EQ(restarted.app().clock().cap(), 30);
}

TEST(Harness_, GalleryIsBuiltThroughTheRegistryAndCanBeDriven) {
  TempFolder folder;
  HarnessOptions o;
  o.first = "Gallery";
  Harness h(folder.path(), o);
  ASSERT_TRUE(h.ok()) << h.error();
  EXPECT_EQ(h.console(), (std::vector<std::string>{"READY gallery"}));
  ASSERT_NE(h.find("Title"), nullptr);
  EXPECT_EQ(h.find("Nothing"), nullptr);
  EXPECT_EQ(h.find_text("no such text"), nullptr);
  EXPECT_FALSE(h.tap(nullptr));
  // The disabled button is there, but it never takes the tap: the tap waits
  // its patience out in game time and fails, and nothing happened.
  Node* off = h.find_text("OFF");
  ASSERT_NE(off, nullptr);
  double waited = 0;
  h.tree().root().add<Node>("Stopwatch").set_process([&waited](double dt) { waited += dt; });
  EXPECT_FALSE(h.tap(off));
  EXPECT_GE(waited, Harness::TAP_PATIENCE_SECS - 1e-6);
  EXPECT_EQ(h.vibrator().pulses(), 0);
  // FADE TO GALLERY: a pulse, the fade, and a fresh gallery.
  Node* old = h.nav().screen();
  ASSERT_TRUE(h.tap_text("FADE TO GALLERY"));
  EXPECT_EQ(h.vibrator().pulses(), 1);
  EXPECT_FALSE(h.tap_text("BACK KEY"));  // the fade stops taps
  h.advance(0.2);
  EXPECT_NE(h.nav().screen(), old);
  EXPECT_EQ(h.console().size(), 2u);
  const std::string path = (folder / "pictures/gallery.png").string();
  ASSERT_TRUE(h.shot(path));
  EXPECT_GT(std::filesystem::file_size(path), 10000u);
}

TEST(Harness_, ShotSwitchSavesAfterThreeFramesThenQuits) {
  TempFolder folder;
  const std::string path = (folder / "shot.png").string();
  HarnessOptions o;
  o.args = {"--shot=" + path};
  o.first = "Gallery";
  Harness h(folder.path(), o);  // builds the screen and runs one frame
  ASSERT_TRUE(h.ok()) << h.error();
  h.advance(Harness::FRAME_SECS);
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(h.quit_requested());
  h.advance(Harness::FRAME_SECS);
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(h.console().back(), "SHOT " + path);
  EXPECT_TRUE(h.quit_requested());
  // The test files: settings come from the throwaway qa_settings.cfg.
  EXPECT_EQ(h.services().settings.path.filename(), "qa_settings.cfg");
}

}  // namespace

// The binary's own loop (App::step): a still screen waits for events
// instead of running frames, game time runs only while a bot plays, and
// --quit-after= ends the run on time, still screen or not.
#include <gtest/gtest.h>

#include <memory>

#include "app/shell/app.h"
#include "app/shell/qa_bot.h"
#include "device/navigator.h"
#include "testing/temp_folder.h"

namespace {

TEST(AppLoop, GameTimeRunsOnlyWhileABotPlaysIt) {
  TempFolder folder;
  folder.write("scenario.txt", "wait 100\n");
  AppOptions options;
  options.user_folder = folder.path();
  options.args = {"--demo=x", "--bot=" + (folder / "scenario.txt").string()};
  options.virtual_time = true;  // as a --bot= switch asks
  App app(options);
  app.registry().add("Still", [](Globals&) { return std::make_unique<Node>(); });
  ASSERT_TRUE(app.start("Still")) << app.error();

  // No bot has joined (the main menu adds it, and only with --demo=human):
  // once the first frame is shown the loop sleeps instead of spinning frames.
  app.step();
  const uint64_t shown = app.tree().frames();
  app.step();
  EXPECT_EQ(app.tree().frames(), shown);

  // With the bot playing every step is one frame of game time.
  app.tree().root().add_child(app.nav().build(QaBot::NAME));
  for (int i = 0; i < 3; ++i) app.step();
  EXPECT_EQ(app.tree().frames(), shown + 3);
}

// A still screen: nothing moves, so the loop sleeps in the event queue.
App& still_app(AppOptions& options, std::unique_ptr<App>& app) {
  app = std::make_unique<App>(options);
  app->registry().add("Still", [](Globals&) { return std::make_unique<Node>(); });
  EXPECT_TRUE(app->start("Still")) << app->error();
  return *app;
}

TEST(AppLoop, QuitAfterZeroEndsOnceTheFirstFrameIsShown) {
  TempFolder folder;
  AppOptions options;
  options.user_folder = folder.path();
  options.quit_after_secs = 0;
  std::unique_ptr<App> app;
  still_app(options, app).step();
  EXPECT_FALSE(app->running());
  EXPECT_EQ(app->exit_status(), 0);
  EXPECT_EQ(app->tree().frames(), 1u);
}

TEST(AppLoop, QuitAfterWakesAStillScreenToQuit) {
  TempFolder folder;
  AppOptions options;
  options.user_folder = folder.path();
  // Long enough for the app to start, show its frame and fall still.
  options.quit_after_secs = 1;
  std::unique_ptr<App> app;
  App& a = still_app(options, app);
  // One frame, then the loop sleeps in the event queue (up to half a second
  // a time) until the time is up: a handful of steps, never a busy spin.
  int steps = 0;
  while (a.running() && steps < 20) {
    a.step();
    ++steps;
  }
  EXPECT_FALSE(a.running());
  EXPECT_LT(steps, 10);
  EXPECT_EQ(a.tree().frames(), 1u);
}

TEST(AppLoop, WithoutQuitAfterAStillScreenRunsOn) {
  TempFolder folder;
  AppOptions options;
  options.user_folder = folder.path();
  std::unique_ptr<App> app;
  App& a = still_app(options, app);
  a.step();
  EXPECT_TRUE(a.running());
}

}  // namespace

// The binary's own loop (App::step): a still screen waits for events
// instead of running frames, and game time runs only while a bot plays.
#include <gtest/gtest.h>

#include <memory>

#include "app/shell/app.h"
#include "app/shell/qa_bot.h"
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
  app.tree().root().add_child(app.art().build(QaBot::NAME));
  for (int i = 0; i < 3; ++i) app.step();
  EXPECT_EQ(app.tree().frames(), shown + 3);
}

}  // namespace

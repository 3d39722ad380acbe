// The binary's switches: what it cannot use is named and left out, and the
// game starts all the same.
#include <gtest/gtest.h>

#include <optional>

#include "app/shell/command_line.h"
#include "app/shell/screens.h"

namespace {

TEST(CommandLineTest, WindowSizeIsTakenOnlyWhenWhole) {
  struct Case {
    const char* arg;
    int width, height;  // the default 540 x 960 when refused
    bool refused;
  };
  const Case cases[] = {
      {"--window=1080x1920", 1080, 1920, false}, {"--window=1x1", 1, 1, false},
      {"--window=abc", 540, 960, true},          {"--window=0x0", 540, 960, true},
      {"--window=-5x10", 540, 960, true},        {"--window=540x960junk", 540, 960, true},
      {"--window=540x", 540, 960, true},         {"--window=99999999999x5", 540, 960, true},
      {"--window=20000x20000", 540, 960, true},  {"--window=", 540, 960, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arg);
    const CommandLine line = read_command_line({c.arg});
    EXPECT_EQ(line.options.width, c.width);
    EXPECT_EQ(line.options.height, c.height);
    ASSERT_EQ(line.complaints.size(), c.refused ? 1u : 0u);
    if (c.refused) {
      EXPECT_NE(line.complaints[0].find(c.arg), std::string::npos);
    }
    // Every argument still reaches the game.
    EXPECT_EQ(line.options.args, std::vector<std::string>{c.arg});
  }
}

TEST(CommandLineTest, QuitAfterTakesSecondsInRange) {
  struct Case {
    const char* arg;
    std::optional<double> secs;  // none when refused
  };
  const Case cases[] = {
      {"--quit-after=5", 5.0},      {"--quit-after=0", 0.0},
      {"--quit-after=0.25", 0.25},  {"--quit-after=1000000", 1000000.0},
      {"--quit-after=", {}},        {"--quit-after=abc", {}},
      {"--quit-after=-1", {}},      {"--quit-after=5s", {}},
      {"--quit-after=1000001", {}}, {"--quit-after=inf", {}},
      {"--quit-after=nan", {}},     {"--quit-after=+5", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arg);
    const CommandLine line = read_command_line({c.arg});
    EXPECT_EQ(line.options.quit_after_secs, c.secs);
    ASSERT_EQ(line.complaints.size(), c.secs ? 0u : 1u);
    if (!c.secs) {
      EXPECT_NE(line.complaints[0].find(c.arg), std::string::npos);
    }
  }
  EXPECT_FALSE(read_command_line({}).options.quit_after_secs);
}

TEST(CommandLineTest, AnUnknownFirstScreenFallsBackToTheMainMenu) {
  ScreenRegistry registry;
  register_screens(registry);
  CommandLine known = read_command_line({"--screen=Yard"});
  check_first_screen(known, registry);
  EXPECT_EQ(known.first, "Yard");
  EXPECT_TRUE(known.complaints.empty());

  CommandLine unknown = read_command_line({"--screen=Nope"});
  check_first_screen(unknown, registry);
  EXPECT_EQ(unknown.first, "Main");
  ASSERT_EQ(unknown.complaints.size(), 1u);
  EXPECT_NE(unknown.complaints[0].find("Nope"), std::string::npos);
}

TEST(CommandLineTest, GameTimeOnlyForABotTheMenuTakesUp) {
  const CommandLine played = read_command_line({"--demo=human", "--bot=run.txt"});
  EXPECT_TRUE(played.options.virtual_time);
  EXPECT_TRUE(played.complaints.empty());

  const CommandLine alone = read_command_line({"--bot=run.txt"});
  EXPECT_FALSE(alone.options.virtual_time);
  EXPECT_EQ(alone.complaints.size(), 1u);
}

}  // namespace

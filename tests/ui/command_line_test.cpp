// The binary's switches: what it cannot use, or what nothing reads, is
// named and left out, and the game starts all the same; --help lists every
// switch the game's code reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

#include "app/shell/command_line.h"
#include "app/shell/screens.h"

namespace {

// A size is taken whole or not at all: a bad half, a zero, a sign, trailing text or a number too
// large sends both width and height back to the default. A refused switch costs one complaint that
// quotes it, never the start of the game.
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
    // This has to stop the test on a mismatch, because the next check reads complaints[0], which
    // an empty list does not have.
    ASSERT_EQ(line.complaints.size(), c.refused ? 1u : 0u);
    if (c.refused) {
      EXPECT_NE(line.complaints[0].find(c.arg), std::string::npos);
    }
    // Every argument still reaches the game.
    EXPECT_EQ(line.options.args, std::vector<std::string>{c.arg});
  }
}

// Both ends of the range, 0 and 1000000, are allowed. Words such as inf and nan and a leading plus
// are refused, although common number parsers accept them.
TEST(CommandLineTest, QuitAfterTakesSecondsInRange) {
  struct Case {
    const char* arg;
    // Zero is a real value, so a refused switch must leave this empty instead of 0.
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
  // Reading the line needs no registry, so whether the screen exists is settled in this second
  // step, which replaces an unknown name with Main and adds the complaint.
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

  // Without --demo=human nothing would take the bot up, so the clock stays real and the switch is
  // reported.
  const CommandLine alone = read_command_line({"--bot=run.txt"});
  EXPECT_FALSE(alone.options.virtual_time);
  EXPECT_EQ(alone.complaints.size(), 1u);
}

TEST(CommandLineTest, ASwitchNothingReadsIsNamedAndTheRestAreKnown) {
  ScreenRegistry registry;
  register_screens(registry);
  struct Case {
    const char* arg;
    bool known;
  };
  // A switch is matched with its value: --deal takes none, so --deal=5 is unknown, --tier=1 is
  // known but --tier=2 is not, while --demo= accepts any text. An empty argument is reported as
  // well, and its message then starts at the colon.
  const Case cases[] = {
      {"--deal", true},
      {"--tier=1", true},
      {"--tab=tools", true},
      {"--demo=anything", true},
      {"--shot=/tmp/a.png", true},
      {"--panel=settings", true},
      {"--bogus", false},
      {"--deal=5", false},
      {"--tier=2", false},
      {"--panel=nope", false},
      {"deal", false},
      {"--screen", false},
      {"-deal", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arg);
    CommandLine line = read_command_line({c.arg});
    check_switches(line, registry);
    ASSERT_EQ(line.complaints.size(), c.known ? 0u : 1u);
    if (!c.known) {
      EXPECT_EQ(line.complaints[0],
                std::string(c.arg) + ": no such switch (glomb --help lists them)");
    }
    EXPECT_EQ(line.options.args, std::vector<std::string>{c.arg}) << "the game still gets it";
  }
  EXPECT_FALSE(read_command_line({"--deal"}).help);
  EXPECT_TRUE(read_command_line({"--deal", "--help"}).help);
}

// Every switch the game's code spells out is one that --help lists (and so
// one the check above knows): a new switch cannot be forgotten there.
TEST(CommandLineTest, HelpListsEverySwitchTheCodeReads) {
  ScreenRegistry registry;
  register_screens(registry);
  const std::string help = usage(registry);
  // Matches a string literal that is a switch from quote to quote, and captures it without the
  // quotes. A capital letter after the equals sign keeps a literal from matching.
  const std::regex spelled(R"re("(--[a-z][a-z-]*=?[a-z0-9]*))re");
  std::set<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(
           std::filesystem::path(GLOMB_SOURCE_DIR) / "src")) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    // The text needs a variable of its own: the regex iterators point into it for the whole loop.
    const std::string code = text.str();
    for (std::sregex_iterator m(code.begin(), code.end(), spelled), end; m != end; ++m) {
      found.insert((*m)[1]);
    }
  }
  // With nothing found the loop below would pass without checking anything.
  ASSERT_GT(found.size(), 10u) << "the scan found the switches";
  for (const std::string& arg : found) {
    SCOPED_TRACE(arg);
    // "--tab=" stands for the switch with a value: some switch begins so.
    EXPECT_NE(help.find("  " + arg), std::string::npos) << "not in --help";
    // A bare prefix such as --tab= has no value to judge, so only its place in the help is
    // checked.
    if (arg.ends_with('=')) continue;
    CommandLine line;
    // The arguments are set directly, past read_command_line, so that a complaint can only come
    // from check_switches.
    line.options.args = {arg};
    check_switches(line, registry);
    EXPECT_TRUE(line.complaints.empty()) << "taken for a mistake";
  }
  for (const std::string& scene : registry.names()) {
    // The newline makes the name match to the end of its line, so a longer name that begins the
    // same way does not count.
    EXPECT_NE(help.find("  " + scene + "\n"), std::string::npos) << scene;
  }
}

}  // namespace

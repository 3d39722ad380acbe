// The screenshot switch run on the real binary: a picture that cannot be
// saved is never reported as taken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/game_process.h"
#include "testing/temp_folder.h"

namespace {

TEST(ShotSwitch, APictureThatCannotBeSavedFailsTheRun) {
  TempFolder home;
  std::filesystem::create_directories(home / "a_folder");
  home.write("a_file", "x");
  struct Case {
    const char* name;
    std::string path;
  };
  const std::vector<Case> cases = {
      {"empty name", ""},
      {"a folder", (home / "a_folder").string()},
      {"a full device", "/dev/full"},
      {"a name too long for the system", (home / std::string(5000, 'x')).string() + ".png"},
      {"below a file, not a folder", (home / "a_file" / "x.png").string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GameRun run = run_game(GLOMB_BINARY, home.path(), {"--shot=" + c.path});
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(run.out.find("SHOT "), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("cannot save the screenshot " + c.path + ": "), std::string::npos)
        << run.err;
  }
}

TEST(ShotSwitch, APictureSavedIsReportedAndExitsZero) {
  TempFolder home;
  const std::string path = (home / "new_folder" / "menu.png").string();
  const GameRun run = run_game(GLOMB_BINARY, home.path(), {"--shot=" + path});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("SHOT " + path + "\n"), std::string::npos) << run.out;
  ASSERT_TRUE(std::filesystem::is_regular_file(path));
  EXPECT_EQ(home.read("new_folder/menu.png").substr(1, 3), "PNG");
}

}  // namespace

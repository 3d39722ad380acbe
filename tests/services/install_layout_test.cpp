#include "services/install_layout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// A layout configured for /usr and built in /work/build, with the folders
// that hold data named by `with_data`.
InstallLayout layout(std::string executable, std::set<std::string> with_data) {
  InstallLayout l;
  l.executable = std::move(executable);
  l.build_folder = "/work/build";
  l.build_data = "/work/build/data";
  l.data_from_binary = "../share/glomb";
  l.install_data = "/usr/share/glomb";
  l.holds_data = [with_data](const std::filesystem::path& folder) {
    return with_data.count(folder.string()) > 0;
  };
  return l;
}

TEST(InstallLayout, ChoosesTheDataFolderOfTheBinary) {
  struct Case {
    const char* what;
    std::string executable;
    std::set<std::string> with_data;
    std::string expected;
  };
  const Case cases[] = {
      {"the game in its build folder",
       "/work/build/glomb",
       {"/usr/share/glomb"},
       "/work/build/data"},
      {"a tool deeper in the build folder",
       "/work/build/tools/glomb-audit",
       {},
       "/work/build/data"},
      {"installed under its prefix", "/usr/bin/glomb", {"/usr/share/glomb"}, "/usr/share/glomb"},
      {"a prefix moved as a whole",
       "/tmp/stage/bin/glomb",
       {"/tmp/stage/share/glomb", "/usr/share/glomb"},
       "/tmp/stage/share/glomb"},
      {"the binary copied out of its prefix",
       "/home/p/bin/glomb",
       {"/usr/share/glomb"},
       "/usr/share/glomb"},
      {"no data anywhere: the binary's own place", "/opt/g/bin/glomb", {}, "/opt/g/share/glomb"},
      // A sibling folder whose name merely starts like the build folder's.
      {"a neighbour of the build folder",
       "/work/build-release/bin/glomb",
       {"/work/build-release/share/glomb"},
       "/work/build-release/share/glomb"},
      {"no path of its own", "", {"/usr/share/glomb"}, "/work/build/data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(data_folder_for(layout(c.executable, c.with_data)).string(), c.expected);
  }
}

TEST(InstallLayout, WithoutAnInstallLayoutReadsTheBuildData) {
  InstallLayout l = layout("/usr/bin/glomb", {"/usr/share/glomb"});
  l.data_from_binary.clear();
  EXPECT_EQ(data_folder_for(l).string(), "/work/build/data");
}

TEST(InstallLayout, ThisBinaryReadsItsBuildData) {
  // The tests run from the build folder, so they must read the build's copy.
  const InstallLayout self = this_install();
  ASSERT_FALSE(self.executable.empty());
  EXPECT_EQ(data_folder_for(self), self.build_data);
  EXPECT_TRUE(self.holds_data(self.build_data));
}

}  // namespace

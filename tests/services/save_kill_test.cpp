// A process killed in the middle of a long run of writes must never lose a
// version that had landed: the next start reads that document or a later one
// handed to the writer, never anything older, and never a damaged file.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "services/save.h"
#include "testing/temp_folder.h"

namespace {

// Writes forever without waiting on the disk, reporting down the pipe each
// version as it lands (the moment a screen would reveal it).
[[noreturn]] void write_forever(const std::filesystem::path& path, int report_fd) {
  Save save(path);
  save.read();
  // A document of a realistic size, so a write takes a while.
  for (int i = 0; i < 200; ++i) save.data["ledger"]["g" + std::to_string(i)] = {{"hands", i}};
  int64_t reported = 0;
  for (int64_t n = 1;; ++n) {
    save.data["n"] = n;
    save.write();  // version n holds n
    int64_t landed = reported;
    while (landed < n && save.landed(landed + 1)) ++landed;
    if (landed > reported) {
      reported = landed;
      if (::write(report_fd, &reported, sizeof reported) != sizeof reported) _exit(3);
    }
  }
}

TEST(SaveKill, KilledWritesNeverLoseAVersionThatLanded) {
  std::mt19937 pick(12345);
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    TempFolder folder;
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      write_forever(folder / "save.json", fds[1]);
    }
    ::close(fds[1]);
    // Let the child land its first version before the clock starts, so a
    // busy machine cannot make every kill come before any write.
    int64_t last_reported = 0, n = 0;
    ASSERT_EQ(::read(fds[0], &last_reported, sizeof last_reported), ssize_t{sizeof last_reported});
    std::this_thread::sleep_for(std::chrono::milliseconds(20 + pick() % 80));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    while (::read(fds[0], &n, sizeof n) == sizeof n) last_reported = n;
    ::close(fds[0]);

    Save save(folder / "save.json");
    save.read();
    const int64_t loaded = record::int_or(save.data, "n", 0);
    EXPECT_GE(loaded, last_reported);
    EXPECT_FALSE(folder.exists("save.json.bad"));
  }
}

}  // namespace

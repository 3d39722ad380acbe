/*
 * Checks a settings store kept as TOML text in a file. set_value changes memory at once and leaves
 * the write to a writer thread, so most results are read back through a second Settings on the
 * same path, as after a restart. That second read needs the first store to have ended or its
 * finish() to have returned; before that the file may still be the older one. Damaged or odd files
 * must give the defaults, and inode numbers and killed child processes show how the file gets
 * replaced.
 */
#include "services/settings.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <random>
#include <thread>

#include "testing/temp_folder.h"

namespace {

TEST(Settings, FirstStartGivesTheDefaultsAndHoldsNothing) {
  TempFolder folder;
  Settings settings(folder / "settings.cfg");
  EXPECT_EQ(settings.get_value("haptics"), true);
  EXPECT_EQ(settings.get_value("effects"), true);
  EXPECT_EQ(settings.get_value("left_hand"), false);
  EXPECT_EQ(settings.get_value("fps30"), false);
  EXPECT_EQ(settings.get_value("last_shown_bank"), -1);
  EXPECT_EQ(settings.get_value("last_bet_blackjack_tier"), "");
  // These two keys have no default, so an unset one reads as null, which a caller can tell from a
  // stored number.
  EXPECT_TRUE(settings.get_value("last_bet_dice").is_null());
  EXPECT_TRUE(settings.get_value("last_bet_wheel").is_null());
  for (const auto& [key, value] : Settings::defaults().items())
    EXPECT_FALSE(settings.has_value(key));
  EXPECT_FALSE(settings.has_value("last_bet_dice"));
}

TEST(Settings, ValuesKeepTheirTypeAcrossARestart) {
  TempFolder folder;
  {
    Settings settings(folder / "settings.cfg");
    settings.set_value("last_bet_dice", 5);
    settings.set_value("effects", false);
    settings.set_value("last_raise_bb", 2.5);
    settings.set_value("last_raise_bb", 3.0);  // a whole real stays a real
    settings.set_value("last_bet_blackjack_tier", "THE PIT");
  }
  Settings again(folder / "settings.cfg");
  EXPECT_TRUE(again.has_value("last_bet_dice"));
  EXPECT_TRUE(again.get_value("last_bet_dice").is_number_integer());
  EXPECT_EQ(again.get_value("last_bet_dice"), 5);
  EXPECT_EQ(again.get_value("effects"), false);
  // The 3.0 has to be written with its fraction: as a bare 3, TOML would read it back as an
  // integer and this check would fail.
  EXPECT_TRUE(again.get_value("last_raise_bb").is_number_float());
  EXPECT_DOUBLE_EQ(again.get_value("last_raise_bb").get<double>(), 3.0);
  EXPECT_EQ(again.get_value("last_bet_blackjack_tier"), "THE PIT");
  EXPECT_NE(folder.read("settings.cfg").find("[settings]"), std::string::npos);
}

TEST(Settings, TheTextSizeIsLargeOnlyWhenTheFileSaysLarge) {
  struct Case {
    const char* file;
    Settings::TextSize reads;
  };
  const Case cases[] = {
      {"[settings]\ntext_size = \"large\"\n", Settings::TextSize::large},
      {"[settings]\ntext_size = \"normal\"\n", Settings::TextSize::normal},
      {"", Settings::TextSize::normal},
      // Damage and values of no known size read as normal.
      {"[settings]\ntext_size = \"LARGE\"\n", Settings::TextSize::normal},
      {"[settings]\ntext_size = \"huge\"\n", Settings::TextSize::normal},
      {"[settings]\ntext_size = true\n", Settings::TextSize::normal},
      {"[settings]\ntext_size = 13\n", Settings::TextSize::normal},
      {"[settings]\ntext_size = [\"large\"]\n", Settings::TextSize::normal},
      {"[settings]\ntext_size = \"lar", Settings::TextSize::normal},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    folder.write("settings.cfg", c.file);
    Settings settings(folder / "settings.cfg");
    EXPECT_EQ(settings.text_size(), c.reads);
  }
  // Chosen on the settings screen, the size is there at the next start.
  {
    // The last case left a string cut off after "lar" in the file, so this change also has to
    // replace damaged content.
    Settings settings(folder / "settings.cfg");
    settings.set_value("text_size", Settings::TEXT_LARGE);
  }
  EXPECT_EQ(Settings(folder / "settings.cfg").text_size(), Settings::TextSize::large);
}

TEST(Settings, UnreadableFileGivesDefaults) {
  TempFolder folder;
  // Three ways to be unusable: text that is no TOML, valid TOML without the settings section, and
  // the right section with a list where a bool belongs.
  for (const char* text :
       {"not = toml = at all [", "[other]\nhaptics = false\n", "[settings]\nhaptics = [1, 2]\n"}) {
    SCOPED_TRACE(text);
    folder.write("settings.cfg", text);
    Settings settings(folder / "settings.cfg");
    EXPECT_EQ(settings.get_value("haptics"), true);
    EXPECT_FALSE(settings.has_value("haptics"));
  }
}

TEST(Settings, SomethingThatIsNotAFileGivesTheDefaultsAndIsReplacedByTheNextChange) {
  for (const bool pipe : {true, false}) {
    SCOPED_TRACE(pipe ? "a pipe with no writer" : "a link to an endless device");
    TempFolder folder;
    const auto path = folder / "settings.cfg";
    // Opening a pipe for reading normally blocks until a writer comes, and /dev/zero never reaches
    // an end, so a plain read to the end of either would hang the start.
    if (pipe) {
      ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    } else {
      std::filesystem::create_symlink("/dev/zero", path);
    }
    testing::internal::CaptureStderr();
    Settings settings(path);  // returns: never waits for a writer or an end
    EXPECT_NE(testing::internal::GetCapturedStderr().find("damaged"), std::string::npos);
    EXPECT_EQ(settings.get_value("effects"), true);
    settings.set_value("effects", false);
    settings.finish();  // the write runs on the settings' writer thread
    // symlink_status looks at the entry itself and doesn't follow it, so a link that was merely
    // written through would still show up as a link here.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
    EXPECT_EQ(Settings(path).get_value("effects"), false);
  }
}

TEST(Settings, AFileNestedDeepIsUnreadableNotACrash) {
  TempFolder folder;
  // Each text sets haptics to false ahead of something nested 100000 deep: a dotted table name, a
  // dotted key, lists, inline tables. Reading true afterwards shows that the whole file was
  // dropped and not just its deep part.
  std::string dotted = "[settings]\nhaptics = false\n[a";
  for (int i = 0; i < 100000; ++i) dotted += ".a";
  dotted += "]\n";
  std::string key = "[settings]\nhaptics = false\na";
  for (int i = 0; i < 100000; ++i) key += ".a";
  key += " = 1\n";
  const std::string lists = "[settings]\nhaptics = false\nx = " + std::string(100000, '[') +
                            std::string(100000, ']') + "\n";
  std::string tables = "[settings]\nhaptics = false\nx = ";
  for (int i = 0; i < 100000; ++i) tables += "{a=";
  tables += "1" + std::string(100000, '}') + "\n";
  for (const std::string* text : std::vector<const std::string*>{&dotted, &key, &lists, &tables}) {
    folder.write("settings.cfg", *text);
    Settings settings(folder / "settings.cfg");
    EXPECT_EQ(settings.get_value("haptics"), true);
  }
}

TEST(Settings, FailedWriteIsSilentAndTheValueHoldsInMemory) {
  TempFolder folder;
  Settings settings(folder / "no-such-folder" / "settings.cfg");
  settings.set_value("fps30", true);
  EXPECT_EQ(settings.get_value("fps30"), true);
  EXPECT_EQ(settings.frame_cap(), 30);
}

// The file's identity: every replacement through a rename gives a new one.
ino_t inode_of(const std::filesystem::path& p) {
  struct stat st {};
  // 0 stands for a file that can't be looked up.
  return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST(Settings, StoringWhatTheFileHoldsWritesNothing) {
  TempFolder folder;
  const auto path = folder / "settings.cfg";
  {
    Settings settings(path);
    settings.set_value("effects", false);
    settings.set_value("last_bet_slots", 20);
  }
  const ino_t written = inode_of(path);
  // Without this, a missing file would give 0 both times and the comparison below would pass for
  // nothing.
  ASSERT_NE(written, ino_t{0});
  Settings settings(path);  // a new run, which read the file
  settings.set_value("effects", false);
  settings.set_value("last_bet_slots", 20);
  // A write still in the queue would look like no write at all, so finish() comes before each look
  // at the inode.
  settings.finish();
  EXPECT_EQ(inode_of(path), written);
  settings.set_value("last_bet_slots", 20.0);  // a real is another value in the file
  settings.finish();
  EXPECT_NE(inode_of(path), written);
  EXPECT_TRUE(Settings(path).get_value("last_bet_slots").is_number_float());
  const ino_t changed = inode_of(path);
  settings.set_value("haptics", true);  // the default, but now held by the file
  settings.finish();
  EXPECT_NE(inode_of(path), changed);
  EXPECT_TRUE(Settings(path).has_value("haptics"));
  EXPECT_FALSE(folder.exists("settings.cfg.tmp"));
  // Deleted behind the game's back: the same value is written again.
  std::filesystem::remove(path);
  settings.set_value("haptics", true);
  settings.finish();
  EXPECT_TRUE(Settings(path).has_value("haptics"));
}

// The writes run on a thread of their own: a slow disk never holds up the
// caller, the values read back at once, and what was handed over lands.
TEST(Settings, ASlowDiskNeverHoldsUpTheCaller) {
  TempFolder folder;
  const auto path = folder / "settings.cfg";
  std::mutex gate;
  std::unique_lock held(gate);
  // Changed on the writer thread and read below only once the block has ended the store, so the
  // two never overlap.
  int synced = 0;
  {
    Settings settings(path);
    settings.set_sync([&](int) {
      std::lock_guard wait_for_the_gate(gate);
      ++synced;
      return true;
    });
    for (int64_t bet = 1; bet <= 50; ++bet) settings.set_value("last_bet_dice", bet);
    EXPECT_EQ(settings.get_value("last_bet_dice"), 50);
    EXPECT_FALSE(folder.exists("settings.cfg")) << "the write did not wait for the disk";
    // Has to come before finish(), which waits for the writer: with the lock still held here, both
    // would wait for ever.
    held.unlock();
    settings.finish();
    EXPECT_EQ(Settings(path).get_value("last_bet_dice"), 50);
  }
  // The write under way and the newest of those queued behind it, not fifty
  // (two syncs each: the file, then its folder).
  EXPECT_LE(synced, 4);
  EXPECT_GE(synced, 2);
}

// Stores settings forever, the way a player toggling them would.
[[noreturn]] void store_forever(const std::filesystem::path& path) {
  Settings settings(path);
  for (int64_t n = 1;; ++n) {
    settings.set_value("effects", n % 2 == 0);
    settings.set_value("last_bet_blackjack", n);
  }
}

TEST(Settings, KilledWritesNeverLeaveAnEmptyOrPartFile) {
  // The fixed seed repeats the same delays on each run. They lie between 2000 and 21999
  // microseconds, so the kills fall at different points of the child's work.
  std::mt19937 pick(2024);
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    TempFolder folder;
    const auto path = folder / "settings.cfg";
    {
      Settings first(path);  // a complete file before the child starts
      first.set_value("left_hand", true);
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // store_forever never returns, so the child can't run on into the parent's part of the test.
    // It opens a Settings of its own, since fork carries over only the calling thread and no
    // writer thread.
    if (child == 0) store_forever(path);
    std::this_thread::sleep_for(std::chrono::microseconds(2000 + pick() % 20000));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Had the child ended by itself, the round would have tested no interrupted write.
    ASSERT_TRUE(WIFSIGNALED(status));
    Settings after(path);
    // The child never sets left_hand, so the value survives only if the child's writes carry it
    // along and each replacement is complete. An empty file would read as the default, false.
    EXPECT_EQ(after.get_value("left_hand"), true) << folder.read("settings.cfg");
    EXPECT_TRUE(after.has_value("left_hand"));
  }
}

TEST(Settings, ApplyHandsTheFrameCapToThePlatform) {
  TempFolder folder;
  Settings settings(folder / "settings.cfg");
  // 0 is neither of the two caps, so a 60 below can only have come through the callback.
  int cap = 0;
  settings.set_apply([&](int fps) { cap = fps; });
  settings.apply();
  EXPECT_EQ(cap, 60);
  settings.set_value("fps30", true);
  settings.apply();
  EXPECT_EQ(cap, 30);
}

TEST(Settings, TestRunsUseAFreshQaFile) {
  TempFolder folder;
  folder.write("settings.cfg", "[settings]\nhaptics = false\n");
  // Stands for the leftover of an earlier test run. path_for_args itself has to delete it, before
  // a Settings opens the path, or haptics would read as false below.
  folder.write("qa_settings.cfg", "[settings]\nhaptics = false\n");
  const auto path = Settings::path_for_args(folder.path(), {"--shot=x.png"});
  EXPECT_EQ(path, folder / "qa_settings.cfg");
  EXPECT_FALSE(folder.exists("qa_settings.cfg"));
  EXPECT_EQ(Settings(path).get_value("haptics"), true);
  EXPECT_EQ(Settings::path_for_args(folder.path(), {"--stay"}), folder / "settings.cfg");
  EXPECT_TRUE(folder.exists("settings.cfg"));
}

}  // namespace

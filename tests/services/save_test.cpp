#include "services/save.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fstream>
#include <functional>

#include "core/catalog/in_play.h"
#include "services/bank.h"
#include "services/data_files.h"
#include "services/file_text.h"
#include "services/services.h"
#include "testing/temp_folder.h"

namespace {

constexpr int64_t START_BANK = 1000;  // data/economy.json

class SaveTest : public ::testing::Test {
 protected:
  TempFolder folder;
  std::filesystem::path save_path() const { return folder / "save.json"; }

  // A store that has read whatever the folder holds now.
  Save fresh_read() {
    Save save(save_path());
    save.read();
    return save;
  }

  // A valid document with a marker, as text.
  std::string document_with(int64_t glomb) {
    Save save(save_path());
    Record doc = save.defaults();
    doc["glomb"] = glomb;
    return doc.dump();
  }
};

TEST_F(SaveTest, FirstStartIsFreshAndWritesNothing) {
  Save save = fresh_read();
  EXPECT_EQ(save.data["v"], 1);
  EXPECT_EQ(save.data["glomb"], START_BANK);
  EXPECT_EQ(save.data["best"], START_BANK);
  EXPECT_TRUE(save.data["ledger"].is_object() && save.data["ledger"].empty());
  EXPECT_TRUE(save.data["in_play"].is_null());
  EXPECT_EQ(save.data["daily"], (Record{{"gift", ""}, {"box", ""}}));
  EXPECT_FALSE(folder.exists("save.json"));
  EXPECT_EQ(save.version(), 0);
}

TEST_F(SaveTest, WriteGoesThroughTheTemporaryFileAndLeavesNoneBehind) {
  Save save = fresh_read();
  save.data["glomb"] = 77;
  save.write();
  save.finish();
  EXPECT_EQ(save.writes(), 1);
  EXPECT_FALSE(folder.exists("save.json.tmp"));
  EXPECT_EQ(folder.json("save.json")["glomb"], 77);
  EXPECT_EQ(fresh_read().data["glomb"], 77);
}

TEST_F(SaveTest, LeftoverTemporaryFileReplacesAMissingSave) {
  folder.write("save.json.tmp", document_with(321));
  EXPECT_EQ(fresh_read().data["glomb"], 321);
  EXPECT_TRUE(folder.exists("save.json"));
  EXPECT_FALSE(folder.exists("save.json.tmp"));
}

TEST_F(SaveTest, AFirstWriteCutShortIsDiscardedQuietly) {
  // A kill during a new install's first write: the temporary file is empty
  // or holds the start of a document, and no save stands beside it.
  const std::string whole = document_with(START_BANK);
  for (const std::string& cut : {std::string(), whole.substr(0, whole.size() / 2)}) {
    SCOPED_TRACE(cut.size());
    TempFolder local;
    local.write("save.json.tmp", cut);
    Save save(local / "save.json");
    testing::internal::CaptureStderr();
    save.read();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "nothing happened to tell of";
    EXPECT_EQ(save.data["glomb"], START_BANK);
    EXPECT_FALSE(local.exists("save.json.tmp"));
    EXPECT_FALSE(local.exists("save.json.bad"));
    EXPECT_FALSE(local.exists("save.json"));
  }
}

TEST_F(SaveTest, UnreadableSaveFallsBackToAValidTemporaryFile) {
  folder.write("save.json", "{\"v\":1,\"glo");
  folder.write("save.json.tmp", document_with(555));
  EXPECT_EQ(fresh_read().data["glomb"], 555);
  // The damaged save stays until the next write replaces it.
  EXPECT_TRUE(folder.exists("save.json"));
}

TEST_F(SaveTest, DamagedOrForeignSavesAreMovedAsideAndPlayStartsFresh) {
  struct Case {
    const char* name;
    std::string save;
    std::string tmp;  // "" for none
  };
  const std::vector<Case> cases = {
      {"not json", "garbage{", ""},
      {"not an object", "[1,2,3]", ""},
      {"no version", "{\"glomb\":5}", ""},
      {"version 2 even with a valid tmp", "{\"v\":2,\"glomb\":5}", document_with(9)},
      {"unreadable save and a tmp of another version", "{", "{\"v\":3,\"glomb\":9}"},
      {"unreadable save and a garbled tmp", "{", "{\"v\":1,"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder local;
    local.write("save.json", c.save);
    if (!c.tmp.empty()) local.write("save.json.tmp", c.tmp);
    Save save(local / "save.json");
    save.read();
    EXPECT_EQ(save.data["glomb"], START_BANK);
    EXPECT_FALSE(local.exists("save.json"));
    EXPECT_EQ(local.read("save.json.bad"), c.save);
  }
}

TEST_F(SaveTest, ABalanceIsWholeOrTheSaveIsDamaged) {
  struct Case {
    const char* balance;
    int64_t loaded;  // -1: the save is damaged and moved aside
    const char* said;
  };
  const std::vector<Case> cases = {
      {"77777.5", 77777, "not whole; 77777 kept"},
      {"0.999", 0, "not whole; 0 kept"},
      {"1e300", INT64_MAX, ""},
      {"4997", 4997, ""},
      {"\"77777\"", -1, "not a number"},
      {"null", -1, "not a number"},
      {"{}", -1, "not a number"},
      {"[5]", -1, "not a number"},
      {"true", -1, "not a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.balance);
    TempFolder local;
    const std::string text = std::string(R"({"v":1,"best":90000,"glomb":)") + c.balance + "}";
    local.write("save.json", text);
    Save save(local / "save.json");
    Bank bank(save);
    testing::internal::CaptureStderr();
    save.read();
    const std::string err = testing::internal::GetCapturedStderr();
    if (c.loaded < 0) {
      EXPECT_EQ(bank.glomb(), START_BANK);
      EXPECT_EQ(local.read("save.json.bad"), text) << "kept aside, as any damage";
      EXPECT_NE(err.find("moved aside"), std::string::npos) << err;
    } else {
      EXPECT_EQ(bank.glomb(), c.loaded);
      EXPECT_EQ(bank.best(), 90000);
      EXPECT_FALSE(local.exists("save.json.bad"));
    }
    if (*c.said) {
      EXPECT_NE(err.find(c.said), std::string::npos) << err;
    } else {
      EXPECT_EQ(err, "");
    }
  }
}

TEST_F(SaveTest, SomethingThatIsNotAFileUnderTheSavesNameIsDamageAndNeverHangs) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
  };
  const std::vector<Case> cases = {
      {"a pipe with no writer", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
      {"a link to an endless device",
       [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); }},
      {"a file far larger than any save",
       [](const auto& p) {
         std::ofstream out(p);
         out << R"({"v":1,"pad":")" << std::string(MAX_FILE_BYTES, 'x') << "\"}";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder local;
    c.make(local / "save.json");
    Save save(local / "save.json");
    Bank bank(save);
    testing::internal::CaptureStderr();
    save.read();  // returns: a pipe or a device is never read to its end
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(bank.glomb(), START_BANK);
    EXPECT_TRUE(save.read_problem().empty()) << "the game saves again";
    EXPECT_NE(err.find("damaged"), std::string::npos) << err;
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(local / "save.json.bad")));
    save.write();
    save.finish();
    EXPECT_EQ(local.json("save.json")["glomb"], START_BANK) << "a regular file again";
  }
}

TEST_F(SaveTest, SaveNestedPastTheLimitIsDamageNotACrash) {
  // 100,000 levels of lists or objects under a valid version: reading it
  // must not walk the nesting on the stack.
  const std::string lists =
      "{\"v\":1,\"x\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
  std::string objects = "{\"v\":1";
  for (int i = 0; i < 100000; ++i) objects += ",\"a\":{\"b\":0";
  objects += std::string(100000, '}') + "}";
  for (const std::string& deep : {lists, objects}) {
    TempFolder local;
    local.write("save.json", deep);
    Save save(local / "save.json");
    testing::internal::CaptureStderr();
    save.read();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(save.data["glomb"], START_BANK);
    EXPECT_FALSE(local.exists("save.json"));
    EXPECT_EQ(local.read("save.json.bad").size(), deep.size());
    EXPECT_NE(err.find("damaged"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_TRUE(save.read_problem().empty());
  }
  // The game's own nesting, a few levels, is far inside the limit.
  folder.write("save.json", R"({"v":1,"in_play":{"state":{"hands":[{"cards":[[1,2]]}]}}})");
  EXPECT_EQ(fresh_read().data["in_play"]["state"]["hands"][0]["cards"][0][1], 2);
}

TEST_F(SaveTest, SaveThatCannotBeReadIsLeftAloneAndNeverWrittenOver) {
  // A folder under the save's name opens but cannot be read, as a file
  // behind a failing disk or a wrong permission.
  std::filesystem::create_directory(save_path());
  folder.write("save.json/keep", "the player's");
  Services services(folder.path(), {});
  testing::internal::CaptureStderr();
  services.start();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Save: cannot read " + save_path().string()), std::string::npos) << err;
  EXPECT_NE(err.find("nothing is saved this run"), std::string::npos) << err;
  EXPECT_FALSE(services.save.read_problem().empty());
  EXPECT_FALSE(folder.exists("save.json.bad"));
  EXPECT_EQ(services.bank.glomb(), START_BANK);  // play goes on in memory
  services.bank.give(5);
  services.save.commit([&] { services.bank.take(1); });
  EXPECT_EQ(services.save.version(), 0);
  EXPECT_EQ(services.bank.glomb(), START_BANK + 4);
  EXPECT_FALSE(folder.exists("save.json.tmp"));
  EXPECT_EQ(folder.read("save.json/keep"), "the player's");
}

TEST_F(SaveTest, DamagedSaveThatCannotBeMovedAsideIsNeverWrittenOver) {
  folder.write("save.json", "garbage{");
  std::filesystem::create_directory(folder / "save.json.bad");  // the way aside is blocked
  std::filesystem::create_directory(folder / "save.json.bad" / "full");
  Save save(save_path());
  testing::internal::CaptureStderr();
  save.read();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("nothing is saved"), std::string::npos);
  save.write();
  EXPECT_EQ(save.version(), 0);
  EXPECT_EQ(folder.read("save.json"), "garbage{");
}

TEST_F(SaveTest, SaveCutOffAtAnyByteNeverBreaksTheStart) {
  const std::string whole = document_with(4242);
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    SCOPED_TRACE(cut);
    TempFolder local;
    local.write("save.json", whole.substr(0, cut));
    Save save(local / "save.json");
    save.read();
    ASSERT_TRUE(save.data.is_object());
    EXPECT_EQ(save.data["v"], 1);
    EXPECT_EQ(save.data["glomb"], START_BANK);  // a cut document is never half-loaded
  }
}

TEST_F(SaveTest, LoadMergesOneLevelDeepAndKeepsUnknownKeys) {
  folder.write("save.json",
               R"({"v":1.0,"glomb":12,"ledger":{"slots":{"hands":3.0,"in":2.5}},"extra":{"a":1}})");
  Save save = fresh_read();
  EXPECT_EQ(save.data["daily"], (Record{{"gift", ""}, {"box", ""}}));  // missing: fresh
  EXPECT_TRUE(save.data["ledger"]["slots"]["hands"].is_number_integer());
  EXPECT_EQ(save.data["ledger"]["slots"]["hands"], 3);
  EXPECT_DOUBLE_EQ(save.data["ledger"]["slots"]["in"].get<double>(), 2.5);
  EXPECT_FALSE(save.data["ledger"]["slots"].contains("out"));  // replaced whole, not merged
  save.write();
  save.finish();
  EXPECT_EQ(folder.json("save.json")["extra"], (Record{{"a", 1}}));
}

TEST_F(SaveTest, BatchesWriteOnceAtTheOutermostEnd) {
  Save save = fresh_read();
  save.commit([] {});
  EXPECT_EQ(save.version(), 1);  // even when nothing asked
  save.commit([&] {
    save.write();
    save.commit([&] {
      save.data["glomb"] = 5;
      save.write();
    });
    EXPECT_EQ(save.version(), 1);  // the inner batch wrote nothing of its own
    save.finish();
    EXPECT_FALSE(folder.json("save.json")["glomb"] == 5);
  });
  EXPECT_EQ(save.version(), 2);
  save.finish();
  EXPECT_EQ(save.writes(), 2);
  EXPECT_EQ(folder.json("save.json")["glomb"], 5);
}

TEST_F(SaveTest, FailedWritesAreReportedAndKeepThePreviousSave) {
  Save save = fresh_read();
  save.data["glomb"] = 1;
  save.write();
  save.finish();
  // A folder where the temporary file should be: it cannot be opened.
  std::filesystem::create_directory(folder / "save.json.tmp");
  save.data["glomb"] = 2;
  testing::internal::CaptureStderr();
  save.write();
  save.finish();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err,
            "Save: cannot write " + (folder / "save.json.tmp").string() + " (Is a directory)\n");
  EXPECT_EQ(save.writes(), 1);
  EXPECT_TRUE(save.landed(save.version())) << "a failed write still ends: play goes on";
  EXPECT_EQ(folder.json("save.json")["glomb"], 1);
  EXPECT_EQ(save.data["glomb"], 2);  // play goes on in memory
  std::filesystem::remove(folder / "save.json.tmp");
  save.write();  // the next write tries again
  save.finish();
  EXPECT_EQ(folder.json("save.json")["glomb"], 2);
}

TEST_F(SaveTest, AFullDiskKeepsTheLastSaveRefusesStakesAndClearsOnceAWriteLands) {
  Save save = fresh_read();
  Bank bank(save);
  bank.reset(4997);
  save.finish();
  const std::string kept = folder.read("save.json");

  bool full = true;
  atomic_file::Disk disk;
  disk.write = [&full](int fd, const char* bytes, size_t count) -> ssize_t {
    if (!full) return ::write(fd, bytes, count);
    errno = ENOSPC;
    return -1;
  };
  save.set_disk(disk);
  testing::internal::CaptureStderr();
  EXPECT_TRUE(bank.take(3)) << "the failure is not known before a write has ended";
  save.finish();
  EXPECT_EQ(save.write_problem(), "DISK FULL");
  EXPECT_FALSE(bank.take(3)) << "no new stake while nothing can be kept";
  EXPECT_EQ(bank.refused_for_save(), 1);
  EXPECT_EQ(bank.glomb(), 4994);
  EXPECT_TRUE(save.retry());
  save.finish();
  EXPECT_EQ(save.write_problem(), "DISK FULL") << "still full";
  EXPECT_EQ(folder.read("save.json"), kept) << "the last good save, byte for byte";
  EXPECT_NE(testing::internal::GetCapturedStderr().find("(No space left on device)"),
            std::string::npos);

  full = false;
  EXPECT_TRUE(save.retry());
  save.finish();
  EXPECT_EQ(save.write_problem(), "");
  EXPECT_FALSE(save.retry()) << "nothing to try again";
  EXPECT_EQ(folder.json("save.json")["glomb"], 4994);
  EXPECT_TRUE(bank.take(3));
}

TEST(SaveProblemWords, EachSystemErrorIsNamedForThePlayer) {
  const std::vector<std::pair<int, std::string>> cases = {
      {ENOSPC, "DISK FULL"},     {EDQUOT, "DISK FULL"},      {EROFS, "DISK READ-ONLY"},
      {EACCES, "NO PERMISSION"}, {ENOENT, "FOLDER MISSING"}, {EIO, "DISK ERROR"},
      {0, "DISK ERROR"},
  };
  for (const auto& [error, words] : cases) EXPECT_EQ(Save::problem_words(error), words) << error;
}

TEST_F(SaveTest, FailedRenameIsReported) {
  Save save = fresh_read();
  std::filesystem::create_directory(save_path());  // a folder in the save's place
  std::filesystem::create_directory(save_path() / "keep");
  testing::internal::CaptureStderr();
  save.write();
  save.finish();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Save: cannot rename onto " + save_path().string() + " (Is a directory)\n");
  EXPECT_EQ(save.writes(), 0);
}

TEST_F(SaveTest, InPlaySlotKeepsOnlyValidHandsOfResumableGames) {
  struct Case {
    const char* name;
    Record slot;
    std::string game;
    bool writes;
  };
  const std::vector<Case> cases = {
      {"empty", nullptr, "", false},
      {"dice hand", {{"game", "dice"}, {"state", Record::object()}}, "dice", false},
      {"blackjack hand", {{"game", "blackjack"}, {"state", {{"x", 1}}}}, "blackjack", false},
      {"slots never hold a hand", {{"game", "slots"}, {"state", Record::object()}}, "", true},
      {"dice without state", {{"game", "dice"}}, "", true},
      {"state not an object", {{"game", "poker"}, {"state", 3}}, "", true},
      {"not an object", "blackjack", "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder local;
    Save save(local / "save.json");
    save.read();
    save.data["in_play"] = c.slot;
    EXPECT_EQ(InPlay(save).game(), c.game);
    EXPECT_EQ(save.version(), c.writes ? 1 : 0);
    save.finish();
    if (c.writes) {
      EXPECT_TRUE(local.json("save.json")["in_play"].is_null());
    }
  }
}

TEST_F(SaveTest, AnOpenHandOfAGameThisBuildCannotResumeIsClearedAndSaid) {
  // A build whose only table is blackjack, given a poker hand from elsewhere.
  Save save = fresh_read();
  save.set_resumable([](std::string_view game) { return game == "blackjack"; });
  save.data["in_play"] = {{"game", "poker"}, {"state", {{"pot", 40}}}};
  testing::internal::CaptureStderr();
  EXPECT_EQ(InPlay(save).game(), "");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err,
            "Save: the open hand was a hand of a game this build cannot resume (\"poker\"); "
            "cleared\n");
  EXPECT_TRUE(save.data["in_play"].is_null());
  save.finish();
  EXPECT_TRUE(folder.json("save.json")["in_play"].is_null());
  // The game it can resume keeps its hand.
  save.data["in_play"] = {{"game", "blackjack"}, {"state", {{"x", 1}}}};
  EXPECT_EQ(InPlay(save).game(), "blackjack");
}

TEST(SavePaths, TestArgumentsChooseAndDeleteTheirFiles) {
  TempFolder folder;
  folder.write("save.json", "keep");
  folder.write("qa_save.json", "old");
  folder.write("qa_save.json.bad", "old");
  folder.write("shot_save.json", "old");
  EXPECT_EQ(Save::path_for_args(folder.path(), {}), folder / "save.json");
  EXPECT_EQ(Save::path_for_args(folder.path(), {"--shot=a.png", "--demo=human"}),
            folder / "qa_save.json");
  EXPECT_FALSE(folder.exists("qa_save.json"));
  EXPECT_FALSE(folder.exists("shot_save.json"));
  EXPECT_TRUE(folder.exists("qa_save.json.bad"));  // only the save itself goes
  EXPECT_EQ(folder.read("save.json"), "keep");
}

TEST(ServicesStart, DemoRunsAlwaysStartFreshAndLeaveTheRealSaveAlone) {
  TempFolder folder;
  folder.write("save.json", "{\"v\":1,\"glomb\":9999}");
  for (int run = 0; run < 2; ++run) {
    Services services(folder.path(), {"--demo=human"});
    services.start();
    EXPECT_EQ(services.bank.glomb(), START_BANK);
    services.bank.give(50);
  }
  EXPECT_EQ(folder.json("save.json")["glomb"], 9999);
}

TEST(ServicesStart, MissingUserFolderIsCreated) {
  TempFolder folder;
  Services services(folder / "a" / "b", {});
  services.start();
  services.save.write();
  services.save.finish();
  EXPECT_TRUE(std::filesystem::exists(folder / "a" / "b" / "save.json"));
}

}  // namespace

namespace {

TEST(SaveDocument, SubRecordsStayPutWhenAnOwnerAddsItsKeyLater) {
  // A fresh document, and a loaded one that already holds many keys of its own.
  for (const int own_keys : {0, 100}) {
    SCOPED_TRACE(own_keys);
    TempFolder folder;
    if (own_keys > 0) {
      Record doc = Record{{"v", 1}};
      for (int i = 0; i < own_keys; ++i) doc["kept_" + std::to_string(i)] = i;
      folder.write("save.json", doc.dump());
    }
    Save save(folder / "save.json");
    save.read();
    Record& workshop = save.data["workshop"];
    for (int i = 0; i < 20; ++i) save.data["owner_" + std::to_string(i)] = i;  // first uses
    workshop["spent"] = 5;  // still the stored record
    EXPECT_EQ(save.data["workshop"]["spent"], 5);
  }
}

}  // namespace

namespace {

TEST(SaveStartBank, ANegativeStartBankIsABrokenInstallNotADebt) {
  TempFolder data;
  for (const char* name : {"economy.json"}) {
    std::filesystem::copy_file(data_files::folder() / name, data / name);
  }
  Record economy = data.json("economy.json");
  economy["start_bank"] = -500;
  data.write("economy.json", economy.dump());
  TempFolder user;
  data_files::set_folder(data.path());
  Save save(user / "save.json");
  EXPECT_EXIT(save.read(), testing::ExitedWithCode(2),
              "data/economy.json: key \"start_bank\": must be from 0 to 1000000000000000");
  data_files::set_folder({});
}

}  // namespace

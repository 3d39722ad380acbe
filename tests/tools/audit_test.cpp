// glomb-audit, run as a program: it plays the shipped games and holds each
// stated return to the interval of what it measured.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "services/data_files.h"
#include "testing/temp_folder.h"

namespace {

const std::vector<std::string> GAMES = {"slots",       "wheel",      "dice-pass", "dice-field",
                                        "claw-random", "claw-aimed", "dozer"};

struct AuditRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the audit with `args` on the data folder `data` (the build's copy
// when empty), capturing both streams.
AuditRun audit(const std::string& args, const std::filesystem::path& data = {}) {
  TempFolder streams;
  const std::filesystem::path folder = data.empty() ? data_files::folder() : data;
  const std::string command = "GLOMB_DATA='" + folder.string() + "' '" GLOMB_AUDIT "' " + args +
                              " >'" + (streams / "out").string() + "' 2>'" +
                              (streams / "err").string() + "'";
  const int raw = std::system(command.c_str());
  AuditRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = streams.read("out");
  run.err = streams.read("err");
  return run;
}

// The result word of a game's line in the table, "" when the game has no line.
std::string result_of(const std::string& table, const std::string& game) {
  std::istringstream lines(table);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string first;
    words >> first;
    if (first != game) continue;
    std::string word;
    std::string last_result;
    while (words >> word) {
      if (word == "PASS" || word == "FAIL" || word == "STALLED" || word == "UNSTATED") {
        last_result = word;
      }
    }
    return last_result;
  }
  return "";
}

// A copy of the shipped data in a folder of its own, to be spoiled.
void copy_data(const TempFolder& to) {
  for (const auto& entry : std::filesystem::directory_iterator(data_files::folder())) {
    if (entry.path().extension() == ".json") {
      std::filesystem::copy_file(entry.path(), to / entry.path().filename().string());
    }
  }
}

}  // namespace

// A short run at a wide confidence, so a correct game misses its interval
// about once in ten thousand runs, while a stated figure a few errors off
// still fails.
TEST(Audit, ShippedDataPassesEveryGame) {
  const AuditRun run = audit("--rounds 2000 --seed 11 --confidence 99.99");
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  for (const std::string& game : GAMES) EXPECT_EQ(result_of(run.out, game), "PASS") << game;
  EXPECT_NE(run.out.find("7 of 7 stated returns"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Blackjack is not audited here"), std::string::npos) << run.out;
  EXPECT_EQ(run.err, "");
}

// Rounds are cut into chunks with seeds of their own (25000 rounds a chunk,
// so two chunks here, one of them short), so neither the thread count nor
// the other games chosen change a figure.
TEST(Audit, ASeedRepeatsItsOutputOnAnyNumberOfThreads) {
  const std::string quick = "--rounds 30000 --game slots --game wheel --game dice --game claw";
  const AuditRun first = audit(quick + " --seed 5");
  // Repeatability, not the verdicts: a run that played, whatever it found.
  ASSERT_TRUE(first.status == 0 || first.status == 1) << first.out << first.err;
  for (size_t g = 0; g + 1 < GAMES.size(); ++g) {
    EXPECT_NE(result_of(first.out, GAMES[g]), "") << GAMES[g] << "\n" << first.out;
  }
  EXPECT_EQ(result_of(first.out, "dozer"), "");
  EXPECT_EQ(audit(quick + " --seed 5").out, first.out);
  EXPECT_EQ(audit(quick + " --seed 5 --threads 1").out, first.out);
  EXPECT_EQ(audit(quick + " --seed 5 --threads 3").out, first.out);
  EXPECT_NE(audit(quick + " --seed 6").out, first.out);

  // The JSON form carries the same verdicts.
  const Record json = Record::parse(audit(quick + " --seed 5 --json").out, nullptr, false);
  ASSERT_TRUE(json.is_object()) << "not JSON";
  ASSERT_EQ(json["games"].size(), GAMES.size() - 1);
  for (size_t g = 0; g + 1 < GAMES.size(); ++g) {
    EXPECT_EQ(json["games"][g]["game"], GAMES[g]);
    EXPECT_EQ(json["games"][g]["result"], result_of(first.out, GAMES[g]));
  }
  EXPECT_EQ(json["passed"], first.status == 0);

  // The dozer's chunks, from one played-in shelf, likewise.
  const std::string dozer = "--rounds 2000 --game dozer --seed 5";
  const AuditRun one = audit(dozer + " --threads 1");
  EXPECT_NE(result_of(one.out, "dozer"), "") << one.out << one.err;
  EXPECT_EQ(audit(dozer + " --threads 4").out, one.out);

  const AuditRun wheel = audit("--rounds 30000 --game wheel --seed 5");
  const size_t at = wheel.out.find("\nwheel ");
  ASSERT_NE(at, std::string::npos) << wheel.out;
  const std::string line = wheel.out.substr(at, wheel.out.find('\n', at + 1) - at);
  EXPECT_NE(first.out.find(line), std::string::npos) << line;
}

TEST(Audit, ABadArgumentIsNamedAndExitsTwo) {
  struct Case {
    const char* args;
    const char* named;
  };
  const Case cases[] = {
      {"--rounds many", "--rounds"},   {"--rounds 10", "--rounds"},
      {"--threads 0", "--threads"},    {"--seed -3", "--seed"},
      {"--game roulette", "roulette"}, {"--confidence 100", "--confidence"},
      {"--speed 3", "--speed"},        {"--rounds 5000 --seed", "--seed"},
  };
  for (const Case& c : cases) {
    const AuditRun run = audit(c.args);
    EXPECT_EQ(run.status, 2) << c.args;
    EXPECT_NE(run.err.find(c.named), std::string::npos) << c.args << ": " << run.err;
    EXPECT_NE(run.err.find("usage: glomb-audit"), std::string::npos) << c.args;
    EXPECT_EQ(run.out, "") << c.args;
  }
}

// The names --game takes come from the games' audit lines: each family, then
// its lines, wrapped under the option; so does what a line counts as a round.
TEST(Audit, TheHelpNamesEveryGameAndFamilyPlayed) {
  const AuditRun run = audit("--help");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("\n  --game NAME     only this game or family (slots, wheel, dice, "
                         "dice-pass, dice-field,\n                  claw, claw-random, claw-aimed, "
                         "dozer); may be given again\n  --confidence P"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.rfind("usage: glomb-audit [--rounds N]", 0), 0u) << run.out;
  EXPECT_NE(run.out.find("\n  --rounds N      rounds a game, 1000 to 1000000000000 (default "
                         "1000000; dozer: drops)\n"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(run.err, "");
}

TEST(Audit, AMalformedDataFileIsNamedAndExitsTwo) {
  TempFolder data;
  copy_data(data);
  data.write("wheel.json", R"({"name": "HUBCAP WHEEL", "segments": [1, "two"], "bets": [5]})");
  const AuditRun run = audit("--rounds 1000 --game slots", data.path());
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("wheel.json"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("segments"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
}

// The dozer's stated figure is the one written in its file rather than
// computed from the rules: a wrong one is what the audit is there to catch.
TEST(Audit, AWrongStatedDozerReturnFails) {
  TempFolder data;
  copy_data(data);
  Record dozer = data.json("dozer.json");
  ASSERT_TRUE(dozer.is_object());
  dozer["measured_rtp"] = 0.7;
  data.write("dozer.json", dozer.dump(2));
  const AuditRun run = audit("--rounds 1000 --game dozer --seed 3", data.path());
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  EXPECT_EQ(result_of(run.out, "dozer"), "FAIL") << run.out;
  EXPECT_NE(run.out.find("0 of 1 stated returns"), std::string::npos) << run.out;
}

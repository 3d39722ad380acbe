// The promise of the title screen, end to end: the real game plays every
// game that stakes and is killed with SIGKILL at random moments, the way a
// phone's system ends an app, then started again on its own save. After
// every kill the save on disk balances to the glomb: the bank plus the
// stakes of the open hand equal the start balance plus what the ledger says
// the tables paid out less what they took in, less what the workshop sold.
// Nothing is ever moved aside, and no hand the ledger counted is forgotten.
//
// Two parts. The QA bot plays each game on game time; its kills fall at a
// random moment of a run as long as that game's run really takes on this
// machine, measured by playing it once to its end (and shortened to any run
// that ends before its kill: only kills during play count). Then the game's own
// switches (--deal, --sit, --roll, --spin, --drop) play on the wall clock,
// with the writer thread behind the frames, and kills fall right around the
// first write.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "kill_loop_games.h"
#include "services/data_files.h"
#include "testing/game_process.h"
#include "testing/python_tool.h"
#include "testing/temp_folder.h"

namespace {

using Clock = std::chrono::steady_clock;
using killloop::KilledGame;

// Kills per game of the bot's part, and rounds in each of its runs.
constexpr int KILLS_PER_GAME = 6;
// Runs that end before their kill do not count; at most this many runs a game.
constexpr int MOST_RUNS_PER_GAME = 4 * KILLS_PER_GAME;
constexpr int ROUNDS = 10;
// Kills per switch of the wall clock's part, and their window after READY.
constexpr int WALL_KILLS = 4;
constexpr int WALL_WINDOW_MS = 600;
// How long a run may take to print READY before the test gives up on it.
constexpr auto READY_PATIENCE = std::chrono::seconds(30);
// Far above anything a round stakes, so no run goes broke.
constexpr int64_t START_BANK = 100000;

// A copy of the shipped data in which nothing pays but the tables: no daily
// gift and no yard income, so the ledger accounts for every glomb.
std::filesystem::path tables_only_data(const TempFolder& folder) {
  std::filesystem::copy(data_files::folder(), folder.path(),
                        std::filesystem::copy_options::recursive);
  Record economy = folder.json("economy.json");
  economy["daily_gift"] = 0;
  economy["start_bank"] = START_BANK;
  folder.write("economy.json", economy.dump());
  Record yard = folder.json("yard.json");
  yard["base_rate"] = 0;
  yard["level_step"] = 0;
  folder.write("yard.json", yard.dump());
  return folder.path();
}

struct Balance {
  int64_t glomb = 0;
  int64_t open_stakes = 0;
  int64_t ledger_net = 0;  // paid out less taken in, every game
  int64_t spent = 0;       // in the workshop
  int64_t hands = 0;
  std::string open_game;
  bool saved = false;
};

Balance balance_of(const Record& save) {
  Balance b;
  if (!save.is_object()) return b;  // no save yet
  b.saved = true;
  b.glomb = save.value("glomb", int64_t{0});
  const Record ledger = save.value("ledger", Record::object());
  for (const auto& [game, entry] : ledger.items()) {
    b.ledger_net += entry.value("out", int64_t{0}) - entry.value("in", int64_t{0});
    b.hands += entry.value("hands", int64_t{0});
  }
  const Record workshop = save.value("workshop", Record::object());
  if (workshop.is_object()) b.spent = workshop.value("spent", int64_t{0});
  const Record slot = save.value("in_play", Record());
  if (slot.is_object()) {
    b.open_game = slot.value("game", "");
    for (const KilledGame& g : killloop::games()) {
      if (g.id == b.open_game) b.open_stakes = g.open_stakes(slot);
    }
  }
  return b;
}

// The save as it is on disk; null when there is none yet.
Record read_save(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) return Record();
  return Record::parse(in, nullptr, false);
}

int64_t hands_of(const Record& save, const std::string& game) {
  if (!save.is_object() || !save.contains("ledger") || !save["ledger"].contains(game)) return 0;
  return save["ledger"][game].value("hands", int64_t{0});
}

// The checks after every run, killed or not: a clean error stream, nothing
// moved aside, and a save that balances.
void check_the_save(const GameProcess& run, const std::filesystem::path& save,
                    const Balance& before) {
  const std::string err = run.err();
  ASSERT_EQ(err.find("Sanitizer"), std::string::npos) << err;
  ASSERT_EQ(err.find("runtime error"), std::string::npos) << err;
  ASSERT_EQ(err.find("Save:"), std::string::npos) << err;  // no failed write, nothing damaged
  ASSERT_FALSE(std::filesystem::exists(save.string() + ".bad"));
  if (!std::filesystem::exists(save)) return;  // killed before the first write
  const Balance after = balance_of(read_save(save));
  ASSERT_GE(after.open_stakes, 0) << "an open hand the game cannot read";
  EXPECT_EQ(after.glomb + after.open_stakes, START_BANK + after.ledger_net - after.spent)
      << "glomb " << after.glomb << ", open stakes " << after.open_stakes << ", ledger net "
      << after.ledger_net << ", workshop " << after.spent;
  ASSERT_GE(after.hands, before.hands) << "a hand the ledger had counted is gone";
}

bool wait_for_ready(GameProcess& run, const std::string& game) {
  const std::string line = "READY " + game;
  const auto patience = Clock::now() + READY_PATIENCE;
  while (run.out().find(line) == std::string::npos && !run.ended()) {
    if (Clock::now() > patience) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return run.out().find(line) != std::string::npos;
}

class KillLoop : public ::testing::Test {
 protected:
  KillLoop() : data(tables_only_data(data_copy)) {}

  std::filesystem::path save() const {
    return GameProcess::user_folder(home.path()) / "qa_save.json";
  }
  Balance now() const { return balance_of(read_save(save())); }
  // Writes the scenario of a run and starts the game on it.
  std::unique_ptr<GameProcess> start(const std::string& steps) {
    home.write("scenario.txt", "setting effects false\nsetting hint false\n" + steps);
    return std::make_unique<GameProcess>(
        GLOMB_BINARY, home.path(),
        std::vector<std::string>{"--demo=human", "--keep-save",
                                 "--bot=" + (home / "scenario.txt").string()},
        std::vector<std::string>{"GLOMB_DATA=" + data.string()});
  }

  // The history of rounds after all the kills: each round on record once,
  // and every revealed one derived again by the verifier, which is not the game.
  void check_the_history() {
    const std::filesystem::path file = home / "exported.jsonl";
    GameProcess run(GLOMB_BINARY, home.path(),
                    {"--demo=human", "--keep-save", "--export-history=" + file.string()},
                    {"GLOMB_DATA=" + data.string()});
    ASSERT_EQ(run.wait(), 0) << run.err();
    std::ifstream raw(GameProcess::user_folder(home.path()) / "qa_save_history.jsonl");
    std::set<int64_t> ids;
    int lines = 0;
    for (std::string line; std::getline(raw, line); ++lines) {
      const Record r = Record::parse(line, nullptr, false);
      ASSERT_TRUE(r.is_object()) << line;
      EXPECT_TRUE(ids.insert(r.value("id", int64_t{-1})).second) << "a line twice: " << line;
    }
    EXPECT_GT(lines, 0);
    const ToolRun verify =
        run_python_tool("tools/verify/verify_history.py", {file.string(), "--data", data.string()});
    EXPECT_EQ(verify.status, 0) << verify.out;
    const std::string& out = verify.out;
    std::printf("kill loop: history of %d lines; verifier: %s", lines,
                out.substr(out.rfind('\n', out.size() - 2) + 1).c_str());
  }

  TempFolder data_copy;
  std::filesystem::path data;
  TempFolder home;
  std::mt19937 pick{19};
};

TEST_F(KillLoop, EveryKillDuringPlayLeavesASaveThatBalancesToTheGlomb) {
  const auto started = Clock::now();
  int kills_with_open_hand = 0;
  for (const KilledGame& game : killloop::games()) {
    SCOPED_TRACE(game.id);
    const std::string whole_run = game.entry + killloop::times(ROUNDS, game.round) + game.close;

    // Played once to its end: the scenario holds, and its length on this
    // machine, from the table's showing to the end, is the kill window.
    int64_t window_ms = 1;
    const int64_t hands_before = hands_of(read_save(save()), game.id);
    {
      const Balance before = now();
      auto run = start(whole_run);
      ASSERT_TRUE(wait_for_ready(*run, game.id)) << run->err();
      const auto shown = Clock::now();
      ASSERT_EQ(run->wait(), 0) << run->err();
      window_ms = std::max<int64_t>(
          1, std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - shown).count());
      check_the_save(*run, save(), before);
    }

    int during_play = 0, runs = 0;
    while (during_play < KILLS_PER_GAME && runs < MOST_RUNS_PER_GAME) {
      ++runs;
      SCOPED_TRACE("run " + std::to_string(runs) + ", window " + std::to_string(window_ms) + " ms");
      const Balance before = now();
      auto run = start(whole_run);
      ASSERT_TRUE(wait_for_ready(*run, game.id)) << run->err();
      // Within the first three quarters: runs of a game differ in length
      // (a hand that ends early), and a kill after the end kills nothing.
      const int64_t wait_ms = static_cast<int64_t>(pick() % (window_ms * 3 / 4 + 1));
      std::this_thread::sleep_for(std::chrono::milliseconds(wait_ms));
      if (!run->ended()) {
        run->kill();
        ++during_play;
      } else {
        // This run was shorter than that (a faster moment of the machine,
        // a shorter deal): the window follows the shortest run seen.
        window_ms = std::max<int64_t>(1, wait_ms);
      }
      check_the_save(*run, save(), before);
      if (HasFatalFailure()) return;
      if (!now().open_game.empty()) ++kills_with_open_hand;
    }
    EXPECT_EQ(during_play, KILLS_PER_GAME)
        << "kills that landed during play in " << runs << " runs";

    // Whatever the last kill left open is finished, so that the next game's
    // table is not refused for it.
    {
      const Balance before = now();
      auto run = start(game.entry + game.close);
      ASSERT_EQ(run->wait(), 0) << run->err();
      check_the_save(*run, save(), before);
      EXPECT_EQ(now().open_game, "") << "the hand left open was not finished";
    }
    EXPECT_GT(hands_of(read_save(save()), game.id), hands_before)
        << "no round of the game was settled across its kills";
    std::printf("kill loop: %s, a window of %lld ms, %d kills during play in %d runs\n",
                game.id.c_str(), static_cast<long long>(window_ms), during_play, runs);
  }
  // Kills with a hand open show that a hand survives them.
  EXPECT_GE(kills_with_open_hand, 3);
  check_the_history();
  std::printf("kill loop: %d kills with a hand open, %.1f s\n", kills_with_open_hand,
              std::chrono::duration<double>(Clock::now() - started).count());
}

// The game's own switches play at once on the wall clock, and the kills fall
// around the first write: some while the writer thread still holds it.
TEST_F(KillLoop, KillsAroundTheFirstWriteOfTheGamesOwnSwitchesLeaveABalancedSave) {
  struct Switch {
    const char* screen;
    const char* arg;
    const char* game;
  };
  for (const Switch& s :
       {Switch{"Blackjack", "--deal", "blackjack"}, Switch{"Poker", "--sit", "poker"},
        Switch{"Dice", "--roll", "dice"}, Switch{"Slots", "--spin", "slots"},
        Switch{"Wheel", "--spin", "wheel"}, Switch{"Claw", "--drop", "claw"}}) {
    SCOPED_TRACE(s.arg);
    // A home of its own: an open hand of one game would refuse the next.
    TempFolder own;
    const std::filesystem::path saved = GameProcess::user_folder(own.path()) / "save.json";
    int killed = 0;
    for (int k = 0; k < WALL_KILLS; ++k) {
      const Balance before = balance_of(read_save(saved));
      GameProcess run(GLOMB_BINARY, own.path(),
                      {std::string("--screen=") + s.screen, s.arg, "--quit-after=60"},
                      {"GLOMB_DATA=" + data.string()});
      ASSERT_TRUE(wait_for_ready(run, s.game)) << run.err();
      // Half the kills within a few frames of the table's showing, when the
      // first write is on its way; the rest while it plays on.
      const unsigned ms = k % 2 == 0 ? pick() % 40 : pick() % WALL_WINDOW_MS;
      std::this_thread::sleep_for(std::chrono::milliseconds(ms));
      if (!run.ended()) {
        run.kill();
        ++killed;
      }
      check_the_save(run, saved, before);
      if (HasFatalFailure()) return;
    }
    EXPECT_EQ(killed, WALL_KILLS);
    EXPECT_TRUE(std::filesystem::exists(saved)) << "nothing was ever written";
  }
}

}  // namespace

// The promise of the title screen, end to end: the real game plays hands
// under the QA bot and is killed with SIGKILL at random moments, the way a
// phone's system ends an app, then started again on its own save. After
// every kill the save on disk balances to the glomb: the bank plus the
// stakes of the open hand equal the start balance plus what the ledger says
// the tables paid out less what they took in. Nothing is ever moved aside,
// and no hand the ledger counted is forgotten.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/cards/blackjack.h"
#include "services/data_files.h"
#include "testing/game_process.h"
#include "testing/temp_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

// Kills in all, and the real time they may take, shared by the games.
constexpr int MOST_KILLS = 100;
constexpr auto TIME_BUDGET = std::chrono::seconds(50);
// When a run is killed, in milliseconds: within this long of its start, or
// within this long of its table's showing.
constexpr int STARTUP_KILL_MS = 400;
constexpr int PLAY_KILL_MS = 1500;

const std::filesystem::path SCENARIOS =
    std::filesystem::path(GLOMB_SOURCE_DIR) / "tests" / "app" / "kill_loop";

// One game the loop plays: its scenarios and how to read the stakes of an
// open hand from the saved state. A game whose screen lands joins with one
// entry here.
struct KilledGame {
  std::string id;
  std::string fresh;   // played when no hand of the game is open
  std::string resume;  // played when one is
  std::function<int64_t(const Record& state)> open_stakes;
};

const std::vector<KilledGame> GAMES = {
    {"blackjack", "blackjack.txt", "blackjack_resume.txt",
     [](const Record& state) {
       auto round = Blackjack::from_dict(state);
       return round ? round->staked() : int64_t{-1};
     }},
};

// A copy of the shipped data in which nothing pays but the tables: no daily
// gift and no yard income, so the ledger accounts for every glomb.
std::filesystem::path tables_only_data(const TempFolder& folder) {
  std::filesystem::copy(data_files::folder(), folder.path(),
                        std::filesystem::copy_options::recursive);
  Record economy = folder.json("economy.json");
  economy["daily_gift"] = 0;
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
  int64_t hands = 0;
  std::string open_game;
};

Balance balance_of(const Record& save) {
  Balance b;
  if (!save.is_object()) return b;  // no save yet
  b.glomb = save.value("glomb", int64_t{0});
  const Record ledger = save.value("ledger", Record::object());
  for (const auto& [game, entry] : ledger.items()) {
    b.ledger_net += entry.value("out", int64_t{0}) - entry.value("in", int64_t{0});
    b.hands += entry.value("hands", int64_t{0});
  }
  const Record slot = save.value("in_play", Record());
  if (slot.is_object()) {
    b.open_game = slot.value("game", "");
    for (const KilledGame& g : GAMES) {
      if (g.id == b.open_game) b.open_stakes = g.open_stakes(slot.value("state", Record()));
    }
  }
  return b;
}

TEST(KillLoop, EveryKillDuringPlayLeavesASaveThatBalancesToTheGlomb) {
  TempFolder data_copy;
  const auto data = tables_only_data(data_copy);
  const int64_t start_bank = data_copy.json("economy.json")["start_bank"].get<int64_t>();
  TempFolder home;
  const std::filesystem::path save = GameProcess::user_folder(home.path()) / "qa_save.json";
  std::mt19937 pick(19);
  const auto started = Clock::now();
  int kills = 0, kills_with_open_hand = 0, runs_ended_early = 0;
  int64_t hands_seen = 0;
  for (const KilledGame& game : GAMES) {
    const auto game_deadline =
        started + TIME_BUDGET * (&game - GAMES.data() + 1) / static_cast<long>(GAMES.size());
    const int kill_quota =
        MOST_KILLS * static_cast<int>(&game - GAMES.data() + 1) / static_cast<int>(GAMES.size());
    while (kills < kill_quota && Clock::now() < game_deadline) {
      SCOPED_TRACE("kill " + std::to_string(kills + 1) + " during " + game.id);
      const Balance before = balance_of(home.json("glomb/glomb/qa_save.json"));
      const std::string scenario =
          (SCENARIOS / (before.open_game == game.id ? game.resume : game.fresh)).string();
      GameProcess run(GLOMB_BINARY, home.path(),
                      {"--demo=human", "--keep-save", "--bot=" + scenario},
                      {"GLOMB_DATA=" + data.string()});
      // One run in five is killed while it starts; the others once the table
      // is up (however slow the machine), at a random moment of its hands.
      if (pick() % 5 == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(pick() % STARTUP_KILL_MS));
      } else {
        const auto patience = Clock::now() + std::chrono::seconds(20);
        while (run.out().find("READY blackjack") == std::string::npos && !run.ended() &&
               Clock::now() < patience) {
          std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(pick() % PLAY_KILL_MS));
      }
      const bool killed = !run.ended();
      if (!killed) {
        ++runs_ended_early;  // the scenario ran out or a step failed: no kill this time
      } else {
        run.kill();
        ++kills;
      }
      const std::string err = run.err();
      ASSERT_EQ(err.find("Sanitizer"), std::string::npos) << err;
      ASSERT_EQ(err.find("runtime error"), std::string::npos) << err;
      ASSERT_EQ(err.find("Save:"), std::string::npos) << err;  // no failed write, nothing damaged
      ASSERT_FALSE(std::filesystem::exists(save.string() + ".bad"));
      if (!std::filesystem::exists(save)) continue;  // killed before the first write

      const Balance after = balance_of(home.json("glomb/glomb/qa_save.json"));
      ASSERT_GE(after.open_stakes, 0) << "an open hand the game cannot read";
      EXPECT_EQ(after.glomb + after.open_stakes, start_bank + after.ledger_net)
          << "glomb " << after.glomb << ", open stakes " << after.open_stakes << ", ledger net "
          << after.ledger_net;
      ASSERT_GE(after.hands, before.hands) << "a hand the ledger had counted is gone";
      if (killed && !after.open_game.empty()) ++kills_with_open_hand;
      hands_seen = after.hands;
    }
  }
  std::printf(
      "kill loop: %d kills (%d with a hand open), %d runs that ended first, %lld hands, "
      "%.1f s\n",
      kills, kills_with_open_hand, runs_ended_early, static_cast<long long>(hands_seen),
      std::chrono::duration<double>(Clock::now() - started).count());
  // The loop proves something only when it really killed play: many kills,
  // some of them with a hand open, and hands settled across the restarts.
  EXPECT_GE(kills, 20);
  EXPECT_GE(kills_with_open_hand, 5);
  EXPECT_GE(hands_seen, 1);
}

}  // namespace

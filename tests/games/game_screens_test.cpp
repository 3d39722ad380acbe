// What every game screen owes the player, whatever the game: it pauses when
// the app goes to the background, YARD leads to the yard, it plays at the
// door picked for it (and only at a door of its own game), it never starts
// over another game's open hand, and a game that keeps an open hand brings it
// back after the app was killed and clears a saved state it cannot read; and
// a round shows nothing of its outcome until its write is on disk.
//
// Every game screen joins by adding one entry to `cases()`.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/text.h"
#include "blackjack_table.h"
#include "core/catalog/games.h"
#include "core/catalog/in_play.h"
#include "core/progression/odds.h"
#include "core/progression/saved_hand.h"
#include "core/progression/unlocks.h"
#include "device/navigator.h"
#include "dice_table.h"
#include "game_table.h"
#include "games/common/game_screen.h"
#include "games/common/pause_menu.h"
#include "salvage_table.h"
#include "services/save.h"
#include "testing/disk_gate.h"
#include "ui/save_plate.h"

namespace {

using gametest::GameTable;

struct GameCase {
  std::string scene;
  std::string game;
  /// A door of the game whose stakes differ from the screen's own tier.
  Record door = Record();
  /// What the screen shows of the stakes it plays at; nothing for a game
  /// that no door opens (salvage stakes nothing: the yard's own plates open it).
  std::function<std::string(GameTable&)> stakes = nullptr;
  /// Taps what starts a round (DEAL, SPIN, ROLL...). False when it could not.
  std::function<bool(GameTable&)> start;
  /// For a game whose round is written by a later tap than the one that
  /// starts it (salvage: the hit that opens the box), plays up to that tap,
  /// and makes it.
  std::function<void(GameTable&)> up_to_writing_tap = nullptr;
  std::function<bool(GameTable&)> writing_tap = nullptr;
  /// Plays until a YARD button is on the table (nothing when there always is one).
  std::function<void(GameTable&)> reach_yard = nullptr;
  /// For the games that keep an open hand in the in-play slot: plays until a
  /// hand is open, and a text that tells that hand apart.
  std::function<void(GameTable&)> leave_open = nullptr;
  std::function<std::string(GameTable&)> open_hand = nullptr;
  /// The save's key that keeps it: the in-play slot, or the game's own record
  /// (the dozer's shelf, which stays between visits whatever happens).
  std::string kept = "in_play";
};

// Test names and failure reports name the game, not the bytes of the case.
void PrintTo(const GameCase& c, std::ostream* os) {
  *os << c.scene;
}

std::vector<GameCase> cases() {
  std::vector<GameCase> all;

  // ---- blackjack ----
  const auto dealt_open = [](GameTable& t) {
    auto& bj = static_cast<bjtest::Table&>(t);
    bj.deal(bjtest::seed_where(
                10, [](const Blackjack& b) { return b.state() == BlackjackState::player; }),
            10);
  };
  all.push_back(GameCase{
      .scene = "Blackjack",
      .game = "blackjack",
      .door = {{"game", "blackjack"},
               {"label", "rust"},
               {"tier", {{"min", 20}, {"max", 200}, {"chips", {20, 50}}}}},
      .stakes =
          [](GameTable& t) { return t.text("TableRowLine") + " / " + t.button("DEAL")->text; },
      .start = [](GameTable& t) { return t.tap("DEAL  "); },
      .reach_yard =
          [](GameTable& t) {
            auto& bj = static_cast<bjtest::Table&>(t);
            bj.deal(1, 10);
            while (t.button("STAND") && !t.button("NEXT HAND")) ASSERT_TRUE(t.tap("STAND"));
            while (t.button("NO INSURANCE")) ASSERT_TRUE(t.tap("NO INSURANCE"));
            while (t.button("STAND")) ASSERT_TRUE(t.tap("STAND"));
          },
      .leave_open = dealt_open,
      .open_hand = [](GameTable& t) { return t.text("Hand0Line") + " / " + t.text("DealerTitle"); },
  });

  // ---- the slot cabinet and the money wheel ----
  const auto bets_shown = [](GameTable& t) { return t.button("BET ")->text; };
  const auto spin = [](GameTable& t) { return t.tap("SPIN  "); };
  for (const char* game : {"slots", "wheel"}) {
    all.push_back(GameCase{
        .scene = text::scene_of(game),
        .game = game,
        .door = {{"game", game}, {"label", "rust"}, {"tier", {{"bets", {20, 40}}}}},
        .stakes = bets_shown,
        .start = spin,
    });
  }

  // ---- dozer ----
  all.push_back(GameCase{
      .scene = "Dozer",
      .game = "dozer",
      .door = {{"game", "dozer"}, {"label", "SCRAP HEAP"}, {"tier", {{"bets", {50, 100, 200}}}}},
      .stakes = [](GameTable& t) { return t.text("Hint") + " / " + t.text("Title"); },
      .start = [](GameTable& t) { return t.h->tap(t.h->find("Lane1")); },
      // A drop, and the pause that saves the shelf at once.
      .leave_open =
          [](GameTable& t) {
            ASSERT_TRUE(t.h->tap(t.h->find("Lane2")));
            t.h->advance(0.5);
            t.h->app_paused();
            t.h->back();
          },
      .open_hand = [](GameTable& t) { return t.text("Count"); },
      .kept = "dozer",
  });

  // ---- dice ----
  all.push_back(GameCase{
      .scene = "Dice",
      .game = "dice",
      .door = dicetest::boiler_room(),
      .stakes =
          [](GameTable& t) { return t.button("BET ")->text + " / " + t.button("ROLL")->text; },
      .start = [](GameTable& t) { return t.tap("ROLL"); },
      .leave_open = [](GameTable& t) { ASSERT_TRUE(dicetest::roll(t, 6)); },
      .open_hand =
          [](GameTable& t) {
            const dicetest::Dice d = dicetest::faces(t);
            return t.text("PhaseLine") + " / " + t.text("StakeLine") + " / " +
                   std::to_string(d[0]) + std::to_string(d[1]);
          },
  });

  // ---- poker ----
  const auto sit = [](GameTable& t) {
    t.h->advance(GameScreen::TAP_GUARD);
    return t.tap("SIT DOWN");
  };
  all.push_back(GameCase{
      .scene = "Poker",
      .game = "poker",
      .door = {{"game", "poker"}, {"label", "back lot"}, {"tier", {{"buy_in", 300}, {"bb", 10}}}},
      .stakes = [](GameTable& t) { return t.text("SitStakes") + " / " + t.button("SIT")->text; },
      .start = sit,
      .leave_open = [sit](GameTable& t) { ASSERT_TRUE(sit(t)); },
      .open_hand =
          [](GameTable& t) {
            return t.text("PlayerLine") + " / " + t.text("PotLine") + " / " + t.text("SeatStack1");
          },
  });

  // ---- claw ----
  all.push_back(GameCase{
      .scene = "Claw",
      .game = "claw",
      .door = {{"game", "claw"}, {"label", "SCRAP GRABBER"}, {"tier", {{"bets", {25, 50}}}}},
      .stakes = [](GameTable& t) { return t.text("Title") + " / " + t.button("BET ")->text; },
      .start = [](GameTable& t) { return t.tap("DROP"); },
  });

  // ---- salvage ----
  all.push_back(GameCase{
      .scene = "Salvage",
      .game = "salvage",
      .start =
          [](GameTable& t) {
            t.h->advance(0.4);  // the tier buttons take taps after a moment
            return t.tap("TIN BOX");
          },
      .up_to_writing_tap =
          [](GameTable& t) {
            auto& box = static_cast<salvagetest::Table&>(t);
            box.start(0);
            while (box.twin->clicks() + 1 < box.twin->tier().clicks) box.hit();
          },
      .writing_tap =
          [](GameTable& t) {
            static_cast<salvagetest::Table&>(t).hit();
            return !::testing::Test::HasFatalFailure();
          },
  });

  return all;
}

// The fixture of the game's own tests where it has one (blackjack's bets on
// the bar), else the shared table.
std::unique_ptr<GameTable> table_for(const GameCase& c) {
  if (c.game == "blackjack") return std::make_unique<bjtest::Table>();
  if (c.game == "salvage") return std::make_unique<salvagetest::Table>();
  return std::make_unique<GameTable>(c.scene);
}

class EveryGameScreen : public ::testing::TestWithParam<GameCase> {
 protected:
  void SetUp() override {
    t = table_for(GetParam());
    t->effects(false);
    t->balance(1000);
  }
  const GameCase& c() const { return GetParam(); }
  DiskGate gate;  // outlives the table, whose last write may still be at the gate
  std::unique_ptr<GameTable> t;
};

// What the table shows: every visible text but the balance read-out's (the
// stake leaves it at once), each button's marked "(on)" or "(off)" by
// whether it takes taps; the pause menu, always at hand, is left out.
std::vector<std::string> shown(const Node& node) {
  std::vector<std::string> out;
  for (const auto& child : node.children()) {
    if (!child->visible_in_tree() || child->doomed() || child->name == "Balance" ||
        child->name == "PauseMenu")
      continue;
    if (auto* l = dynamic_cast<const Label*>(child.get())) out.push_back(l->text);
    if (auto* b = dynamic_cast<const Button*>(child.get()))
      out.push_back(b->text + (b->takes_taps() ? " (on)" : " (off)"));
    for (std::string& deeper : shown(*child)) out.push_back(std::move(deeper));
  }
  return out;
}

TEST_P(EveryGameScreen, PausesWhenTheAppGoesToTheBackground) {
  t->open();
  auto* menu = dynamic_cast<PauseMenu*>(t->h->find("PauseMenu"));
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(menu->is_open());
  t->h->app_paused();
  EXPECT_TRUE(menu->is_open());
  EXPECT_TRUE(t->h->tree().paused());
  t->h->back();
  EXPECT_FALSE(menu->is_open());
  EXPECT_FALSE(t->h->tree().paused());
}

TEST_P(EveryGameScreen, YardLeadsStraightToTheYard) {
  t->open();
  if (c().reach_yard) c().reach_yard(*t);
  ASSERT_NE(t->button("YARD"), nullptr);
  ASSERT_TRUE(t->tap("YARD"));
  t->h->advance(0.2);
  EXPECT_EQ(t->current(), "Yard");
}

TEST_P(EveryGameScreen, PlaysAtThePickedDoorOfItsOwnGameOnly) {
  if (!c().stakes) GTEST_SKIP() << c().game << " is not played at a door";
  t->open();
  const std::string own = c().stakes(*t);

  t->pick(c().door);
  t->open();
  const std::string picked = c().stakes(*t);
  EXPECT_NE(picked, own) << "the picked door's stakes are used";

  struct Wrong {
    const char* why;
    Record door;
  };
  Record other_game = c().door;
  other_game["game"] = c().game == "slots" ? "wheel" : "slots";
  Record no_keys = c().door;
  no_keys["tier"] = Record::object();
  Record bad_values = c().door;
  for (auto& [key, value] : bad_values["tier"].items()) {
    if (value.is_array()) value = Record::array();
    if (value.is_number()) value = -1;
  }
  for (const Wrong& w :
       {Wrong{"another game's door", other_game}, Wrong{"a tier without its keys", no_keys},
        Wrong{"a tier of empty lists and negative stakes", bad_values}}) {
    t->pick(w.door);
    t->open();
    EXPECT_EQ(c().stakes(*t), own) << w.why << " is ignored";
  }
}

TEST_P(EveryGameScreen, NeverStartsOverAnotherGamesOpenHand) {
  const std::string other = c().game == "poker" ? "dice" : "poker";
  const std::string other_upper = other == "poker" ? "POKER" : "DICE";
  const Record slot = {{"game", other}, {"state", {{"kept", true}}}};
  // An open hand counts only for a game this build can resume: the other
  // game's table stands in when it has not been built.
  const std::string other_scene = text::scene_of(other);
  if (!t->h->app().registry().has(other_scene)) {
    t->h->app().registry().add(other_scene, [](Globals&) { return std::make_unique<Node>(); });
  }
  t->s().save.data["in_play"] = slot;
  t->s().save.write();
  t->open();
  const int64_t before = t->s().bank.glomb();
  const Record ledger = t->s().save.data["ledger"];
  if (c().up_to_writing_tap && !Games::keeps_hands(c().game)) {
    c().up_to_writing_tap(*t);  // a round that is written by a later tap
    ASSERT_TRUE(c().writing_tap(*t));
  } else {
    c().start(*t);
  }
  t->h->advance(0.1);
  EXPECT_EQ(t->disk()["in_play"], slot) << "the other game's hand is kept";
  if (Games::keeps_hands(c().game)) {
    EXPECT_NE(t->h->find_text("FINISH YOUR " + other_upper + " HAND FIRST"), nullptr);
    EXPECT_NE(t->button("RESUME " + other_upper), nullptr);
    EXPECT_EQ(t->s().bank.glomb(), before) << "nothing is staked";
  } else {
    EXPECT_NE(t->disk()["ledger"], ledger) << "the game plays a round beside the open hand";
    EXPECT_EQ(t->h->find_text("FINISH YOUR " + other_upper + " HAND FIRST"), nullptr);
  }
}

TEST_P(EveryGameScreen, ShowsARoundOnlyOnceItsWriteIsOnDisk) {
  t->open();
  t->s().save.set_wait(Save::Wait::no);
  t->s().save.set_sync(gate.sync());
  if (c().up_to_writing_tap) c().up_to_writing_tap(*t);
  const std::vector<std::string> before = shown(*t->h->nav().screen());
  gate.shut();
  ASSERT_TRUE(c().writing_tap ? c().writing_tap(*t) : c().start(*t));
  ASSERT_TRUE(gate.wait_for_a_held_sync()) << "the round is written";
  t->h->advance(1.0);  // a second of frames while the write is stuck
  const std::vector<std::string> waiting = shown(*t->h->nav().screen());
  for (const std::string& text : waiting)
    EXPECT_FALSE(text.ends_with(" (on)")) << "\"" << text << "\" takes taps while the round waits";
  // The texts alone: a button's guard may end meanwhile, which shows nothing of the round.
  const auto texts = [](std::vector<std::string> all) {
    for (std::string& text : all) {
      if (text.ends_with(" (off)") || text.ends_with(" (on)")) text.resize(text.rfind(" ("));
    }
    return all;
  };
  EXPECT_EQ(texts(waiting), texts(before)) << "nothing of the round shows before its write lands";
  gate.open();
  bool changed = false;
  for (int i = 0; i < 3000 && !changed; ++i) {
    t->h->advance(Harness::FRAME_SECS);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    changed = texts(shown(*t->h->nav().screen())) != texts(before);
  }
  EXPECT_TRUE(changed) << "the round shows once its write has landed";
}

TEST_P(EveryGameScreen, NoStakeIsTakenWhileTheSaveCannotBeWritten) {
  if (!c().stakes) GTEST_SKIP() << c().game << " stakes nothing";
  // Shared with the save's writer thread, which may still write after this
  // body ends (the coin pusher saves its shelf when its screen goes).
  auto full = std::make_shared<bool>(true);
  atomic_file::Disk disk;
  disk.write = [full](int fd, const char* bytes, size_t count) -> ssize_t {
    if (!*full) return ::write(fd, bytes, count);
    errno = ENOSPC;
    return -1;
  };
  t->open();
  const std::string kept = t->folder.read("save.json");
  t->s().save.set_disk(disk);
  testing::internal::CaptureStderr();
  t->s().save.write();  // the disk fills up
  t->h->advance(Harness::FRAME_SECS);
  const auto* plate = dynamic_cast<Label*>(t->h->find(SavePlate::PROBLEM));
  ASSERT_NE(plate, nullptr);
  EXPECT_TRUE(plate->visible_in_tree());
  EXPECT_EQ(plate->text, "CANNOT SAVE: DISK FULL");

  const int64_t before = t->s().bank.glomb();
  const Record ledger = t->s().save.data["ledger"];
  c().start(*t);
  t->h->advance(0.5);
  EXPECT_EQ(t->s().bank.glomb(), before) << "nothing is staked";
  EXPECT_EQ(t->s().save.data["ledger"], ledger);
  const std::vector<std::string> on_table = shown(*t->h->nav().screen());
  EXPECT_NE(std::find(on_table.begin(), on_table.end(), "CANNOT SAVE: DISK FULL"), on_table.end())
      << "the refusal says why too";
  EXPECT_EQ(t->folder.read("save.json"), kept) << "the last good save stays";

  *full = false;  // room again: the next try lands and the plate goes
  t->h->advance(SavePlate::RETRY_SECS);
  testing::internal::GetCapturedStderr();
  EXPECT_FALSE(plate->visible_in_tree());
  EXPECT_EQ(t->s().save.write_problem(), "");
  ASSERT_TRUE(c().start(*t));
  t->h->advance(0.5);
  EXPECT_TRUE(t->s().bank.glomb() != before || t->s().save.data["ledger"] != ledger)
      << "the round is played again";
}

TEST_P(EveryGameScreen, AnOpenHandComesBackAfterTheAppWasKilled) {
  if (!c().leave_open) GTEST_SKIP() << c().game << " keeps no hand open between visits";
  t->open();
  c().leave_open(*t);
  t->h->advance(0.1);
  const std::string shown = c().open_hand(*t);
  const Record stored = t->disk()[c().kept];
  ASSERT_TRUE(stored.is_object());
  if (c().kept == "in_play") {
    ASSERT_EQ(stored.value("game", ""), c().game);
  }
  const int64_t bank = t->s().bank.glomb();

  t->restart();
  t->effects(false);
  t->open();
  EXPECT_EQ(c().open_hand(*t), shown);
  EXPECT_EQ(t->s().bank.glomb(), bank);
  EXPECT_EQ(t->disk()[c().kept], stored);
}

TEST_P(EveryGameScreen, ASavedStateItCannotReadIsClearedAndPlayStartsFresh) {
  if (!c().leave_open) GTEST_SKIP() << c().game << " keeps no hand open between visits";
  for (const Record& state : {Record{{"junk", true}}, Record{{"state", "open"}, {"pot", -5}}}) {
    SCOPED_TRACE(state.dump());
    const Record unreadable =
        c().kept == "in_play" ? Record{{"game", c().game}, {"state", state}} : state;
    t->s().save.data[c().kept] = unreadable;
    t->s().save.write();
    t->open();
    const Record kept = t->disk()[c().kept];
    if (c().kept == "in_play") {
      EXPECT_TRUE(kept.is_null());
    } else {
      EXPECT_TRUE(kept.is_object() && kept != unreadable) << "a fresh record, saved at once";
    }
    EXPECT_TRUE(c().start(*t)) << "a fresh round can start";
    t->restart();
    t->effects(false);
    t->balance(1000);
  }
}

INSTANTIATE_TEST_SUITE_P(Games, EveryGameScreen, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.scene; });

// A game is its folder and its line in the list of games: from that alone it
// must be reachable in the yard, stated on the odds board, built by the
// screen list, audited where it states a return, and held to everything
// above. A game added without a case here, a door, a board entry or an audit
// fails this; so does a door whose game is not in the catalog.
TEST(GameCatalog, EveryGameIsInTheYardOnTheBoardInTheAuditAndInTheseCases) {
  std::set<std::string> doors;
  const auto rows = Unlocks::load();
  ASSERT_TRUE(rows.ok());
  for (const DoorRow& row : *rows.value)
    for (const Record& door : row.doors) doors.insert(record::text_or(door, "game", ""));
  for (const std::string& game : doors) EXPECT_NE(Games::find(game), nullptr) << game;

  std::set<std::string> with_case;
  for (const GameCase& c : cases()) with_case.insert(c.game);

  GameTable t("OddsBoard");
  ASSERT_TRUE(t.h->open("OddsBoard"));
  ASSERT_FALSE(Games::all().empty());
  std::set<std::string> ids;
  for (const GameInfo& game : Games::all()) {
    EXPECT_TRUE(ids.insert(game.id).second) << "listed twice: " << game.id;
    // The free game has no door: the yard's own plates open it.
    EXPECT_TRUE(doors.count(game.id) || game.free_play) << "no door leads to " << game.id;
    EXPECT_NE(t.h->find("Odds_" + game.id), nullptr) << "not on the odds board: " << game.id;
    EXPECT_TRUE(t.h->app().registry().has(text::scene_of(game.id))) << "no screen: " << game.id;
    EXPECT_TRUE(with_case.count(game.id)) << "no case in EveryGameScreen: " << game.id;
    EXPECT_FALSE(game.glyph.empty()) << game.id;
    // A stated return is held to a measurement: the audit plays it, or the
    // game says what measures it instead.
    if (game.rtp) {
      EXPECT_TRUE(game.audit || !game.not_audited.empty()) << game.id;
    }
    if (game.audit) {
      const std::vector<AuditGame> lines =
          game.audit(t.s(), AuditRun{1000, 7, Odds::rtp(t.s(), game.id)});
      EXPECT_FALSE(lines.empty()) << game.id;
      for (const AuditGame& line : lines) {
        EXPECT_EQ(line.family, game.id) << line.name;
        EXPECT_TRUE(line.play && line.chunk_rounds > 0) << line.name;
        EXPECT_GE(line.stated, 0) << line.name << ": the audit holds a stated return";
      }
    }
  }
  EXPECT_NE(Games::free_play(), nullptr) << "the yard has a free game for a broke player";
}

// What shared code asks of a game beyond its screen: a game that keeps a
// hand checks it as it comes back from the save (and the fuzz target plays
// it), and a game with rounds on record has the history's check of them.
TEST(GameCatalog, AHandKeptHasItsChecksAndARoundOnRecordItsReplay) {
  for (const GameInfo& game : Games::all()) {
    SCOPED_TRACE(game.id);
    const bool keeps = static_cast<bool>(game.hand_glomb);
    EXPECT_EQ(static_cast<bool>(game.check_hand), keeps);
    EXPECT_EQ(static_cast<bool>(game.play_saved_state), keeps);
    EXPECT_EQ(static_cast<bool>(game.default_tier), keeps);
    if (keeps) {
      EXPECT_FALSE(SavedHand::default_tier(game.id).empty());
      // An empty record is no hand of any game.
      const Save save(std::filesystem::temp_directory_path() / "no-such-glomb-save.json");
      const Record nothing = Record::object();
      EXPECT_FALSE(
          SavedHand::check(save, game.id, nothing, nullptr, SavedHand::default_tier(game.id))
              .resumable());
      EXPECT_FALSE(game.play_saved_state(nothing));
    }
    if (game.round_summary) {
      EXPECT_TRUE(game.replay) << "its rounds on record go unchecked";
    }
  }
}

}  // namespace

// Every game played as a player plays it, with no test seed: each round goes
// on record under a committed unit, the exported history passes the
// verifier (tools/verify/verify_history.py, which is not the game), and a
// copy with one card, one die or one seed changed fails on that round.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

#include "core/common/game_info.h"
#include "core/progression/round_check.h"
#include "game_table.h"
#include "games/common/game_screen.h"
#include "kit/label.h"
#include "services/fairness.h"
#include "services/history_export.h"
#include "testing/python_tool.h"
#include "ui/history_screen.h"

namespace {

struct Played : gametest::GameTable {
  Played() : GameTable("Slots") {
    effects(false);
    balance(100000);
    // The harness starts the shared generator from a test's seed; this test
    // plays as a player's run does, every unit drawn from its committed seed.
    s().rng.seed_key(fair_crypto::Bytes32{1});
  }
  bool press(std::string_view prefix) {
    h->advance(GameScreen::TAP_GUARD + Harness::FRAME_SECS);
    return tap(prefix);
  }
  bool press_node(std::string_view name) {
    h->advance(GameScreen::TAP_GUARD + Harness::FRAME_SECS);
    return h->tap(h->find(name));
  }
  void go(const std::string& scene_name) {
    scene = scene_name;
    open();
    h->advance(0.5);
  }
};

// The verifier's output for `file`, and its exit status.
std::pair<std::string, int> verify(const std::filesystem::path& file) {
  const ToolRun run =
      run_python_tool("tools/verify/verify_history.py",
                      {file.string(), "--data", std::string(GLOMB_SOURCE_DIR) + "/data"});
  return {run.out, run.status};
}

std::vector<Record> read_lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<Record> out;
  for (std::string line; std::getline(in, line);) out.push_back(record::parse(line));
  return out;
}

void write_lines(const std::filesystem::path& file, const std::vector<Record>& lines) {
  std::ofstream out(file);
  for (const Record& r : lines) out << r.dump() << '\n';
}

TEST(RoundsOnRecord, EveryGamesRoundsPassTheVerifierAndEachTamperingIsNamed) {
  Played t;
  // Slots and wheel: spins.
  t.go("Slots");
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(t.press("SPIN")) << "slots spin " << i;
  t.go("Wheel");
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(t.press("SPIN")) << "wheel spin " << i;
  // Dice: rolls, with the field on for some.
  t.go("Dice");
  ASSERT_TRUE(t.press("FIELD"));
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(t.press("ROLL")) << "roll " << i;
  // Claw and dozer: drops.
  t.go("Claw");
  for (int i = 0; i < 3; ++i) {
    t.h->advance(0.37 * (i + 1));  // somewhere along the sweep
    ASSERT_TRUE(t.press("DROP")) << "drop " << i;
    t.h->advance(6);
  }
  // The drops come from fresh seeds, so the shelf differs every run: the
  // player drops on until some token has fallen (most runs need a few), so
  // that the verifier has a push to play again.
  t.go("Dozer");
  const auto something_fell = [&t] {
    for (const Record& r : t.s().history.lines())
      if (r.contains("game") && r["game"] == "dozer" && r.contains("what") &&
          r["what"].contains("fell") && !r["what"]["fell"].empty())
        return true;
    return false;
  };
  for (int drop = 0; drop < 9 || (drop < 120 && !something_fell()); ++drop) {
    ASSERT_TRUE(t.press_node("Lane" + std::to_string(drop % 3 + 1))) << "drop " << drop;
    t.h->advance(2);
  }
  // Dice last left its pass bet open, maybe: the card games are refused
  // while it is, so it is rolled out first.
  t.go("Dice");
  for (int i = 0; i < 200 && !t.s().save.data["in_play"].is_null(); ++i)
    ASSERT_TRUE(t.press("ROLL"));
  // Blackjack: hands stood on until they end, past the first shoe's end,
  // so that its seed is revealed and its rounds can be checked.
  t.go("Blackjack");
  std::optional<int64_t> first_shoe;
  for (int hand = 0; hand < 120; ++hand) {
    if (hand > 0) {
      ASSERT_TRUE(t.press("NEXT HAND"));
    }
    const std::optional<FairUnit> shoe = Fairness::open_unit(t.s(), "blackjack");
    if (shoe && !first_shoe) first_shoe = shoe->nonce;
    if (shoe && first_shoe && shoe->nonce != *first_shoe && hand >= 3) break;
    ASSERT_TRUE(t.press("DEAL"));
    // Every way a stake is laid: insurance taken and refused, splits,
    // doubles, hits and stands, so that each kind of payout is checked.
    // DOUBLE and SPLIT stay in place, greyed, when not offered.
    const auto offered = [&t](std::string_view action) {
      Button* b = t.button(action);
      return b && !b->disabled;
    };
    for (int i = 0; i < 12 && !t.button("NEXT HAND"); ++i) {
      if (t.button("NO INSURANCE")) {
        ASSERT_TRUE(t.press(hand % 2 ? "INSURANCE" : "NO INSURANCE"));
      } else if (offered("SPLIT")) {
        ASSERT_TRUE(t.press("SPLIT"));
      } else if (offered("DOUBLE") && hand % 3 == 0) {
        ASSERT_TRUE(t.press("DOUBLE"));
      } else if (t.button("HIT") && i == 0 && hand % 3 == 1) {
        ASSERT_TRUE(t.press("HIT"));
      } else if (t.button("STAND")) {
        ASSERT_TRUE(t.press("STAND"));
      }
      t.h->advance(1);
    }
    t.h->advance(2);
  }
  // Poker: sit down, fold each hand and let the bots play it out.
  t.go("Poker");
  ASSERT_TRUE(t.press_node("SitDown"));
  for (int hand = 0; hand < 2; ++hand) {
    for (int i = 0; i < 200 && !t.h->find("NextHand"); ++i) {
      if (Node* fold = t.h->find("Fold"); fold && fold->visible_in_tree()) t.press_node("Fold");
      t.h->advance(1);
    }
    if (hand == 0) {
      ASSERT_TRUE(t.press_node("NextHand"));
    }
  }
  // Salvage: the day's free box, tapped at random moments until it ends.
  t.go("Yard");
  t.h->nav().pick_door(Record{{"game", "salvage"}, {GameInfo::DAILY_GIFT, true}});
  t.go("Salvage");
  ASSERT_TRUE(t.press("TIN BOX"));
  for (int i = 0; i < 30 && t.h->find("Tap"); ++i) {
    t.h->advance(0.13 * (i % 5 + 1));
    t.h->tap(t.h->find("Tap"));
  }

  // The history screen, from the ledger: the newest round first, verified,
  // and EXPORT writes the file where it says.
  t.go("Ledger");
  ASSERT_TRUE(t.press_node("History"));
  Node* list = t.h->find("List");
  ASSERT_NE(list, nullptr);
  ASSERT_FALSE(list->children().empty());
  const Node& newest = *list->children().front();
  EXPECT_EQ(newest.name.rfind("Round_", 0), 0u);
  auto* mark =
      newest.children().size() > 1 ? dynamic_cast<Label*>(newest.children()[1].get()) : nullptr;
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->text.rfind("VERIFIED", 0), 0u) << mark->text;  // the salvage box, played last
  EXPECT_NE(t.h->find_text("player seed " + Fairness::player_seed(t.s())), nullptr);
  ASSERT_TRUE(t.press_node("Export"));
  const std::filesystem::path written = t.path / HistoryScreen::EXPORT_NAME;
  EXPECT_TRUE(std::filesystem::exists(written));
  EXPECT_NE(t.text("ExportNote").find("WRITTEN TO " + written.string()), std::string::npos)
      << t.text("ExportNote");

  const std::filesystem::path exported = t.path / "export.jsonl";
  ASSERT_TRUE(history_export::write(t.s(), exported).ok);
  const std::vector<Record> rounds = read_lines(exported);
  std::map<std::string, int> per_game;
  for (const Record& r : rounds) {
    ++per_game[r["game"].get<std::string>()];
    EXPECT_TRUE(r["unit"].contains("commitment")) << r.dump();
  }
  for (const char* game :
       {"slots", "wheel", "dice", "claw", "dozer", "blackjack", "poker", "salvage"})
    EXPECT_GE(per_game[game], 1) << game;
  // The last shoe is still in play: its rounds wait for its seed; the
  // first shoe's are revealed.
  int revealed = 0;
  int revealed_blackjack = 0;
  for (const Record& r : rounds)
    revealed_blackjack += r["game"] == "blackjack" && r["unit"].contains("server_seed");
  EXPECT_GE(revealed_blackjack, 3);
  // Some drop pushed tokens off: the verifier plays the push again.
  EXPECT_TRUE(std::any_of(rounds.begin(), rounds.end(), [](const Record& r) {
    return r["game"] == "dozer" && !r["what"]["fell"].empty();
  }));
  for (const Record& r : rounds) revealed += r["unit"].contains("server_seed") ? 1 : 0;
  // The game's own check agrees: every revealed round verifies.
  for (const Record& r : rounds) {
    if (r["unit"].contains("server_seed"))
      EXPECT_EQ(round_check::check(r), round_check::Verdict::verified) << r.dump();
    else
      EXPECT_EQ(round_check::check(r), round_check::Verdict::sealed) << r.dump();
  }
  auto [out, status] = verify(exported);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find(std::to_string(revealed) + " passed, 0 failed"), std::string::npos) << out;

  // One card, one die and one seed changed, and each game's payout told
  // wrongly (where the record could be made to agree with the lie, it is:
  // only working the round out again catches it), each in a copy of its own.
  // The game's own VERIFIED check re-derives the draws; the payouts are
  // worked out again by the verifier.
  enum class Caught { by_both, by_the_verifier };
  struct Tamper {
    std::string game;
    std::function<void(Record&)> change;
    Caught caught = Caught::by_both;
  };
  const Caught verifier = Caught::by_the_verifier;
  const auto pay_one_more = [](Record& r) { r["payout"] = r["payout"].get<int64_t>() + 1; };
  const std::vector<Tamper> tampers = {
      {"poker",
       [](Record& r) { r["what"]["board"][0] = (r["what"]["board"][0].get<int>() + 1) % 52; }},
      {"dice", [](Record& r) { r["what"]["dice"][0] = r["what"]["dice"][0].get<int>() % 6 + 1; }},
      {"slots",
       [](Record& r) {
         std::string seed = r["unit"]["server_seed"];
         seed[0] = seed[0] == '0' ? '1' : '0';
         r["unit"]["server_seed"] = seed;
       }},
      {"slots", pay_one_more, verifier},
      {"wheel", pay_one_more, verifier},
      {"dice", pay_one_more, verifier},
      {"claw", pay_one_more, verifier},
      {"salvage", pay_one_more, verifier},
      {"blackjack", pay_one_more, verifier},
      // A chip moved from a bot's share to the player's: the chips still add up.
      {"poker",
       [](Record& r) {
         Record& paid = r["what"]["paid"];
         for (size_t seat = 1; seat < paid.size(); ++seat) {
           if (paid[seat].get<int64_t>() == 0) continue;
           paid[seat] = paid[seat].get<int64_t>() - 1;
           break;
         }
         paid[0] = paid[0].get<int64_t>() + 1;
         r["payout"] = paid[0];
       },
       verifier},
      // One more token over the front, and the payout to match it.
      {"dozer",
       [](Record& r) {
         const int64_t stake = r["stake"];
         r["what"]["fell"].push_back({{"value", stake}, {"bolt", false}, {"side", false}});
         r["payout"] = r["payout"].get<int64_t>() + stake;
       },
       verifier},
  };
  for (const Tamper& tamper : tampers) {
    SCOPED_TRACE(tamper.game);
    std::vector<Record> copy = rounds;
    int64_t changed = -1;
    for (Record& r : copy) {
      if (r["game"] != tamper.game || !r["unit"].contains("server_seed")) continue;
      if (tamper.game == "poker" && r["what"]["board"].empty()) continue;
      tamper.change(r);
      changed = r["id"];
      break;
    }
    ASSERT_GE(changed, 0);
    for (const Record& r : copy) {
      if (r["id"] == changed && tamper.caught == Caught::by_both) {
        EXPECT_EQ(round_check::check(r), round_check::Verdict::failed);
      }
    }
    const std::filesystem::path file =
        t.path / ("tampered_" + tamper.game + std::to_string(changed) + ".jsonl");
    write_lines(file, copy);
    auto [bad, bad_status] = verify(file);
    EXPECT_EQ(bad_status, 1) << bad;
    EXPECT_NE(bad.find("round " + std::to_string(changed) + " (" + tamper.game), std::string::npos)
        << bad;
    EXPECT_NE(bad.find(std::to_string(revealed - 1) + " passed, 1 failed"), std::string::npos)
        << bad;
  }
}

}  // namespace

// The verifier under tools/verify works payouts out with code of its own:
// here it meets the game's rule classes on many generated rounds (poker
// showdowns with side pots and the rake, coin pusher drops on a shelf played
// on for a while, blackjack rounds with every action), and must agree with
// each one.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/cards/blackjack.h"
#include "core/cards/holdem.h"
#include "core/machines/dozer.h"
#include "services/fair_crypto.h"
#include "services/rng.h"
#include "testing/python_tool.h"
#include "testing/temp_folder.h"

namespace {

// The checker's output and exit status over the cases in `file`.
std::pair<std::string, int> check(const std::filesystem::path& file) {
  const ToolRun run = run_python_tool("tests/tools/verifier_rules_check.py",
                                      {file.string(), std::string(GLOMB_SOURCE_DIR)});
  return {run.out, run.status};
}

// Random legal play until the showdown: folds, calls, checks and raises of
// any size, all-ins among them.
void play_out(Holdem& h, Rng& rng) {
  for (int steps = 0; steps < 200 && h.street() != Street::showdown && h.to_act() >= 0; ++steps) {
    const int seat = h.to_act();
    const Legal legal = h.legal(seat);
    const double r = rng.randf();
    bool done = false;
    if (r < 0.12) done = h.act(seat, PokerAction::fold);
    if (!done && r > 0.6 && legal.max_raise > 0)
      done = h.act(seat, PokerAction::raise, rng.randi_range(legal.min_raise, legal.max_raise));
    if (!done) done = h.act(seat, legal.check ? PokerAction::check : PokerAction::call);
    if (!done) done = h.act(seat, PokerAction::fold);
    ASSERT_TRUE(done) << h.to_dict().dump();
  }
}

TEST(VerifierRules, ThePayoutsTheVerifierWorksOutAreTheGamesOnManyRounds) {
  TempFolder folder;
  const std::filesystem::path cases = folder / "cases.jsonl";
  std::ofstream out(cases);
  Rng rng(2027);

  // Poker: uneven stacks, so that all-ins make side pots.
  auto config = Holdem::load_config();
  ASSERT_TRUE(config.ok());
  int showdowns = 0;
  for (int hand = 0; hand < 400; ++hand) {
    Record cfg = *config.value;
    cfg["bb"] = hand % 2 ? 2 : 10;
    std::vector<int64_t> stacks;
    for (int s = 0; s < 4; ++s) stacks.push_back(rng.randi_range(1, 400));
    Holdem h(cfg, stacks);
    if (!h.start_hand(rng)) continue;
    play_out(h, rng);
    ASSERT_TRUE(h.result()) << h.to_dict().dump();
    showdowns += h.board().size() == 5;
    out << Record{{"game", "poker"},         {"holes", h.holes()},     {"board", h.board()},
                  {"folded", h.folded()},    {"contrib", h.contrib()}, {"bb", h.bb()},
                  {"paid", h.result()->paid}}
               .dump()
        << '\n';
  }
  EXPECT_GT(showdowns, 50);

  // The coin pusher: each drop from a key of its own, on the shelf as the
  // pusher has left it after a while of ticks.
  auto dozer_rules = DozerRules::load();
  ASSERT_TRUE(dozer_rules.ok());
  Rng shelf_rng(1);
  Dozer shelf(*dozer_rules.value, shelf_rng);
  shelf.set_track_events(true);
  shelf.stock(dozer_rules.value->start_coins, dozer_rules.value->start_value);
  int pushed_off = 0;
  for (int drop = 0; drop < 300; ++drop) {
    for (int t = static_cast<int>(rng.randi_range(0, 40)); t > 0 || !shelf.ready_to_drop(); --t)
      shelf.tick();
    if (shelf.full()) continue;
    fair_crypto::Bytes32 key{};
    for (auto& b : key) b = static_cast<uint8_t>(rng.randi_range(0, 255));
    shelf_rng.seed_key(key);
    const Record before = shelf.exact_state();
    const int64_t lane = rng.randi_range(0, shelf.lanes() - 1);
    const int64_t bet = rng.randi_range(1, 20);
    const DozerDrop result = shelf.drop(lane, bet);
    ASSERT_TRUE(result.ok);
    Record fell = Record::array();
    for (const DozerEvent& e : shelf.events())
      fell.push_back(
          Record::array({e.value, e.kind == TokenKind::bolt, e.exit == DozerExit::side}));
    pushed_off += !fell.empty();
    out << Record{{"game", "dozer"},    {"key", fair_crypto::hex(key)},
                  {"shelf", before},    {"lane", lane},
                  {"bet", bet},         {"bolt", result.bolt},
                  {"x", result.x},      {"fell", fell},
                  {"paid", result.paid}}
               .dump()
        << '\n';
    shelf.clear_events();
  }
  EXPECT_GT(pushed_off, 50);

  // Blackjack: random actions, insurance and splits among them.
  auto bj_rules = BlackjackRules::load();
  ASSERT_TRUE(bj_rules.ok());
  Blackjack bj(*bj_rules.value);
  std::vector<int> shoe;
  for (int round = 0; round < 600; ++round) {
    bj.start(rng.randi_range(1, 6) * 10, std::move(shoe), rng);
    for (int steps = 0; steps < 40 && bj.state() != BlackjackState::settled; ++steps) {
      const ActionSet allowed = bj.allowed();
      std::vector<BlackjackAction> choices;
      for (BlackjackAction a : ALL_ACTIONS)
        if (allowed & action_bit(a)) choices.push_back(a);
      ASSERT_FALSE(choices.empty());
      // Splits whenever they are offered, so that many rounds have them.
      const bool split = allowed & action_bit(BlackjackAction::split);
      const BlackjackAction a = split ? BlackjackAction::split
                                      : choices[static_cast<size_t>(rng.randi_range(
                                            0, static_cast<int64_t>(choices.size()) - 1))];
      ASSERT_TRUE(bj.act(a));
    }
    ASSERT_EQ(bj.state(), BlackjackState::settled);
    Record hands = Record::array(), bets = Record::array();
    for (const BlackjackHand& hand : bj.hands()) {
      hands.push_back(hand.cards);
      bets.push_back(hand.bet);
    }
    out << Record{{"game", "blackjack"},   {"hands", hands},
                  {"bets", bets},          {"insurance", bj.insurance_bet()},
                  {"dealer", bj.dealer()}, {"redealt", Record::array()},
                  {"staked", bj.staked()}, {"paid", bj.payout()}}
               .dump()
        << '\n';
    shoe = bj.take_shoe();
  }
  out.close();

  auto [said, status] = check(cases);
  EXPECT_EQ(status, 0) << said;
  EXPECT_NE(said.find(" disagree: 0"), std::string::npos) << said;
}

}  // namespace

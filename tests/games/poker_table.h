#pragma once
// The poker table driven through the headless app: the shared game table,
// taps that wait out the guard of the buttons that start or end play, the
// table as the save file holds it, and prepared tables put in the in-play
// slot as a killed app would have left them. Prepared hands are dealt from
// stacked decks and played with the rule class, so they are known exactly.
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/cards/holdem.h"
#include "core/cards/poker_fixtures.h"
#include "game_table.h"
#include "games/common/game_screen.h"
#include "services/rng.h"

namespace pokertest {

/// poker.json with the big blind `bb`, as the screen gives it to a table.
inline Record config(int64_t bb) {
  auto file = Holdem::load_config();
  EXPECT_TRUE(file.ok());
  Record cfg = file.ok() ? *file.value : Record::object();
  cfg["bb"] = bb;
  return cfg;
}

inline Record tier(int64_t buy_in, int64_t bb) {
  return Record{{"buy_in", buy_in}, {"bb", bb}};
}

/// One action of a prepared hand: seat, action, raise-to amount.
using Step = std::tuple<int, PokerAction, int64_t>;

/// A table with `stacks`, one hand dealt from the stacked `holes` and
/// `board`, and `steps` played on it (each must be legal).
inline Holdem prepared(int64_t bb, const std::vector<int64_t>& stacks,
                       const std::vector<std::string>& holes, const std::string& board,
                       std::initializer_list<Step> steps) {
  Holdem h(config(bb), stacks);
  Rng unused(1);
  EXPECT_TRUE(h.start_hand(unused, poker_fixtures::stacked(holes, board)));
  for (const auto& [seat, action, amount] : steps)
    EXPECT_TRUE(h.act(seat, action, amount)) << seat << " " << action_name(action) << " " << amount;
  return h;
}

struct Table : gametest::GameTable {
  explicit Table(std::vector<std::string> args = {}) : GameTable("Poker", std::move(args)) {}

  /// Waits out the tap guard, then taps the node named `name`.
  bool press(std::string_view name) {
    h->advance(GameScreen::TAP_GUARD);
    return h->tap(h->find(name));
  }
  /// Seeds the shared generator (the deck and the bots' draws) and sits down.
  void sit(uint64_t seed) {
    s().rng.seed(seed);
    ASSERT_TRUE(press("SitDown"));
  }
  /// The stored table, as the save file holds it.
  Record stored() const { return disk()["in_play"]["state"]; }
  std::optional<Holdem> table() const { return Holdem::from_dict(stored()); }
  /// Puts a sit in the slot and writes it, as a kill would leave it.
  void put(const Holdem& table, const Record& stakes) {
    s().save.data["in_play"] = {{"game", "poker"}, {"state", table.to_dict()}, {"tier", stakes}};
    s().save.write();
  }
  /// Whether the node named `name` is there and shown.
  bool shows(std::string_view name) const {
    Node* n = h->find(name);
    return n && n->visible_in_tree();
  }
};

/// Every chip the table holds: the stacks and the pot.
inline int64_t chips(const Holdem& h) {
  int64_t sum = h.pot();
  for (int64_t s : h.stacks()) sum += s;
  return sum;
}

}  // namespace pokertest

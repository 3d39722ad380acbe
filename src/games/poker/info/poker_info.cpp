// Hold'em as the rest of the house knows it: a skill game with no single
// return, whose open table keeps the player's chips in the in-play slot.
#include <algorithm>
#include <vector>

#include "base/saturating.h"
#include "core/cards/card_labels.h"
#include "core/cards/deck.h"
#include "core/cards/holdem.h"
#include "core/common/game_info.h"
#include "core/common/odds_sources.h"
#include "core/common/round_text.h"
#include "games/poker/info/poker_saved_hand.h"
#include "services/rng.h"

namespace {

// A unit is a hand: its generator shuffles one deck, which deals two hole
// cards to each seat in play, in seat order, then the board.
bool replay_hand(const Record& what, Rng& rng) {
  std::vector<int> deck = Deck::new_shoe(1, rng);
  // A record of more cards than the deck holds is no hand it dealt: -1 is
  // no card's number.
  auto take = [&deck] {
    if (deck.empty()) return -1;
    const int c = deck.back();
    deck.pop_back();
    return c;
  };
  for (const Record& hole : what.at("holes")) {
    if (hole.empty()) continue;
    const int a = take();
    const int b = take();
    if (hole.get<std::vector<int>>() != std::vector<int>{a, b}) return false;
  }
  for (const Record& card : what.at("board")) {
    if (card.get<int>() != take()) return false;
  }
  return true;
}

// Loads a saved table and plays each action for the seat to act on a copy.
// It loads as a table played on only with four seats.
bool play_saved_table(const Record& state) {
  auto table = Holdem::from_dict(state);
  if (!table) return false;
  (void)table->legal();
  for (const PokerAction action :
       {PokerAction::fold, PokerAction::check, PokerAction::call, PokerAction::raise}) {
    auto copy = *table;
    copy.act(copy.to_act(), action, 40);
  }
  (void)Holdem::from_dict(table->to_dict());
  return table->seats() == 4;
}

}  // namespace

GameInfo poker_info() {
  GameInfo game;
  game.id = "poker";
  game.glyph = "PK";
  game.ledger_row = 1;
  game.hand_glomb = [](const Record& state) -> int64_t {
    const auto table = Holdem::from_dict(state);
    if (!table || table->seats() == 0) return 0;
    // The player's seat is seat 0; while a hand is played its chips in the
    // pot are still the player's until the hand is decided.
    int64_t chips = table->stacks()[0];
    if (table->pot() > 0) chips = saturating_add(chips, table->contrib()[0]);
    return std::max<int64_t>(0, chips);
  };
  game.default_tier = poker_saved_hand::default_tier;
  game.check_hand = poker_saved_hand::check;
  game.play_saved_state = play_saved_table;
  game.odds_line = [](Services&, const std::function<double()>&) {
    const std::string rake = record::text_or(odds_sources::read_object("poker"), "rake_text", "");
    return "Skill game against bots. The house only takes the rake: " + rake;
  };
  game.round_summary = [](const Record& what) {
    const Record holes = what.value("holes", Record::array());
    return "you " + (holes.is_array() && !holes.empty() ? card_labels(holes[0]) : "") +
           round_text::DOT + "board " + card_labels(what.value("board", Record()));
  };
  game.replay = replay_hand;
  return game;
}

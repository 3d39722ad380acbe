// Blackjack as the rest of the house knows it: its return is the one its
// data file states (measured by glomb-blackjack-sim), and a round in play
// keeps its stakes in the in-play slot.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/cards/blackjack.h"
#include "core/cards/blackjack_rules.h"
#include "core/cards/card_labels.h"
#include "core/cards/deck.h"
#include "core/common/game_info.h"
#include "core/common/odds_sources.h"
#include "core/common/round_text.h"
#include "games/blackjack/info/blackjack_saved_hand.h"
#include "services/rng.h"

namespace {

std::map<int, int> counted(const std::vector<int>& cards) {
  std::map<int, int> out;
  for (const int c : cards) ++out[c];
  return out;
}

// A unit is a shoe: its generator draws the shuffle, and a round is checked
// as the cards of the shoe it was dealt from (in any order: the player's
// choices decide who takes which).
bool replay_round(const Record& what, Rng& rng) {
  const auto rules = BlackjackRules::load();
  if (!rules.ok()) return false;
  const std::vector<int> shoe = Deck::new_shoe((*rules.value)->decks, rng);
  std::vector<int> seen;
  for (const Record& hand : what.at("hands")) {
    for (const int c : hand.get<std::vector<int>>()) seen.push_back(c);
  }
  for (const int c : what.at("dealer").get<std::vector<int>>()) seen.push_back(c);
  for (const int c : what.at("redealt").get<std::vector<int>>()) seen.push_back(c);
  // The shoe is dealt from its end: this round's cards lie just above what it has left.
  const auto left = what.at("shoe_left").get<size_t>();
  if (left + seen.size() > shoe.size()) return false;
  const std::vector<int> dealt(shoe.begin() + static_cast<long>(left),
                               shoe.begin() + static_cast<long>(left + seen.size()));
  return counted(dealt) == counted(seen);
}

// Loads a saved round and plays each action it offers on a copy.
bool play_saved_round(const Record& state) {
  auto round = Blackjack::from_dict(state);
  if (!round) return false;
  (void)round->actions();
  (void)round->payout();
  (void)round->staked();
  for (const std::string& action : round->actions()) {
    auto copy = *round;
    copy.act(action);
  }
  (void)Blackjack::from_dict(round->to_dict());
  return true;
}

}  // namespace

GameInfo blackjack_info() {
  GameInfo game;
  game.id = "blackjack";
  game.glyph = "21";
  game.ledger_row = 0;
  game.hand_glomb = [](const Record& state) -> int64_t {
    const auto round = Blackjack::from_dict(state);
    return round ? std::max<int64_t>(0, round->staked()) : 0;
  };
  game.default_tier = blackjack_saved_hand::default_tier;
  game.check_hand = blackjack_saved_hand::check;
  // A round books its bets with its result.
  game.books_stake_at_take = false;
  game.play_saved_state = play_saved_round;
  game.rtp = [](Services&) { return odds_sources::stated_return("blackjack", "rtp"); };
  // Each choice is valued against the basic strategy's best.
  game.play_cost_note = "blackjack choices below the best";
  game.not_audited =
      "Blackjack is not audited here: its return depends on the player's choices, and "
      "glomb-blackjack-sim measures it for the basic strategy (data/README.md).";
  game.odds_line = [](Services&, const std::function<double()>&) {
    return record::text_or(odds_sources::read_object("blackjack"), "house_edge_text", "");
  };
  game.round_summary = [](const Record& what) {
    std::string out;
    for (const Record& hand : what.value("hands", Record::array()))
      out += card_labels(hand) + round_text::DOT;
    return out + "dealer " + card_labels(what.value("dealer", Record()));
  };
  game.replay = replay_round;
  return game;
}

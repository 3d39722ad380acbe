// Blackjack as the rest of the house knows it: its return is the one its
// data file states (measured by glomb-blackjack-sim), and a round in play
// keeps its stakes in the in-play slot.
#include <algorithm>

#include "core/cards/blackjack.h"
#include "core/cards/card_labels.h"
#include "core/common/game_info.h"
#include "core/common/odds_sources.h"
#include "core/common/round_text.h"

GameInfo blackjack_info() {
  GameInfo game;
  game.id = "blackjack";
  game.glyph = "21";
  game.ledger_row = 0;
  game.hand_glomb = [](const Record& state) -> int64_t {
    const auto round = Blackjack::from_dict(state);
    return round ? std::max<int64_t>(0, round->staked()) : 0;
  };
  game.rtp = [](Services&) { return odds_sources::stated_return("blackjack", "rtp"); };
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
  return game;
}

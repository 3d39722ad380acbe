// Hold'em as the rest of the house knows it: a skill game with no single
// return, whose open table keeps the player's chips in the in-play slot.
#include <algorithm>

#include "base/saturating.h"
#include "core/cards/card_labels.h"
#include "core/cards/holdem.h"
#include "core/common/game_info.h"
#include "core/common/odds_sources.h"
#include "core/common/round_text.h"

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
  game.odds_line = [](Services&, const std::function<double()>&) {
    const std::string rake = record::text_or(odds_sources::read_object("poker"), "rake_text", "");
    return "Skill game against bots. The house only takes the rake: " + rake;
  };
  game.round_summary = [](const Record& what) {
    const Record holes = what.value("holes", Record::array());
    return "you " + (holes.is_array() && !holes.empty() ? card_labels(holes[0]) : "") +
           round_text::DOT + "board " + card_labels(what.value("board", Record()));
  };
  return game;
}

#include "core/cards/blackjack_rules.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/cards/deck.h"

namespace {

// Bounds that keep every sum of a round far inside 64 bits and every shoe a
// sensible size; real tables sit well inside them.
constexpr int64_t MOST_DECKS = 16;
constexpr int64_t MOST_SPLITS = 8;
constexpr double MOST_PAYS = 10.0;

}  // namespace

int BlackjackRules::most_cards_per_round(int decks, int max_splits) {
  // A player hand only draws while its total is below 21 (a two-card hand
  // made by a split may also stand on 21 and still hit), and the dealer only
  // while below 18, so all but the last card of a hand count at most 21 with
  // aces as one (17 for the dealer). Aces are the only cards worth one, and
  // there are 4 per deck; every other card is worth two or more.
  const int hands = 1 + max_splits;
  const int budget = 21 * hands + 17;
  const int aces = std::min(4 * decks, budget);
  const int before_last = (budget + aces) / 2;
  const int last_cards = hands + 1;
  const int redeal = 2;
  return before_last + last_cards + redeal;
}

DataResult<BlackjackRules> BlackjackRules::parse(const Record& record, std::string_view file) {
  DataResult<BlackjackRules> result;
  Fields f(std::string(file), record);
  BlackjackRules rules;
  const int64_t decks = f.integer("decks");
  const int64_t cut = f.integer("cut");
  rules.insurance = f.boolean("insurance");
  rules.double_after_split = f.boolean("double_after_split");
  const int64_t max_splits = f.integer("max_splits");
  rules.blackjack_pays = f.real_in("blackjack_pays", 0, 10);
  rules.dealer_stands_soft17 = f.boolean("dealer_stands_soft17");
  if (f.ok() && (decks < 1 || decks > MOST_DECKS)) {
    f.fail("decks", "must be from 1 to " + std::to_string(MOST_DECKS));
  }
  if (f.ok() && (max_splits < 0 || max_splits > MOST_SPLITS)) {
    f.fail("max_splits", "must be from 0 to " + std::to_string(MOST_SPLITS));
  }
  if (f.ok() && !(std::isfinite(rules.blackjack_pays) && rules.blackjack_pays >= 0.0 &&
                  rules.blackjack_pays <= MOST_PAYS)) {
    f.fail("blackjack_pays", "must be from 0 to 10");
  }
  if (f.ok()) {
    rules.decks = static_cast<int>(decks);
    rules.max_splits = static_cast<int>(max_splits);
    const int least = most_cards_per_round(rules.decks, rules.max_splits);
    const int64_t whole_shoe = decks * Deck::CARDS;
    if (cut < least || cut > whole_shoe) {
      f.fail("cut", "must be from " + std::to_string(least) +
                        " (the most cards one round can use) to " + std::to_string(whole_shoe) +
                        " (the whole shoe)");
    }
  }
  if (!f.ok()) {
    result.error = f.error();
    return result;
  }
  rules.cut = static_cast<int>(cut);
  rules.source = record;
  result.value = std::move(rules);
  return result;
}

DataResult<BlackjackRulesPtr> BlackjackRules::load() {
  DataResult<BlackjackRulesPtr> result;
  DataResult<Record> file = data_files::load_as(FILE, data_files::Top::object);
  if (!file.ok()) {
    result.error = file.error;
    return result;
  }
  DataResult<BlackjackRules> rules = parse(*file.value);
  if (!rules.ok()) {
    result.error = rules.error;
    return result;
  }
  result.value = std::make_shared<const BlackjackRules>(std::move(*rules.value));
  return result;
}

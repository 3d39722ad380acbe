// The saved form of a round: to_dict and its checked inverse. A saved round
// comes back from a file that a crash or an editor may have damaged, so every
// field is checked before the round is rebuilt.
#include "core/cards/blackjack.h"
#include "core/cards/deck.h"
#include "core/common/stake_limit.h"

namespace {

Record cards_record(const std::vector<int>& cards) {
  Record list = Record::array();
  for (int c : cards) list.push_back(c);
  return list;
}

std::optional<std::vector<int>> read_cards(const Record& list) {
  if (!list.is_array()) return std::nullopt;
  std::vector<int> cards;
  cards.reserve(list.size());
  for (const Record& item : list) {
    if (!record::is_whole(item)) return std::nullopt;
    const int64_t c = record::as_whole(item);
    if (!Deck::valid(c)) return std::nullopt;
    cards.push_back(static_cast<int>(c));
  }
  return cards;
}

std::optional<int64_t> read_count(const Record& record, const char* key, int64_t most) {
  const auto it = record.find(key);
  if (it == record.end() || !record::is_whole(*it)) return std::nullopt;
  const int64_t v = record::as_whole(*it);
  if (v < 0 || v > most) return std::nullopt;
  return v;
}

std::optional<BlackjackHand> read_hand(const Record& item) {
  if (!item.is_object()) return std::nullopt;
  const auto cards = item.find("cards");
  const auto done = item.find("done");
  const auto result = item.find("result");
  if (cards == item.end() || done == item.end() || result == item.end()) return std::nullopt;
  if (!done->is_boolean() || !result->is_string()) return std::nullopt;
  BlackjackHand hand;
  auto list = read_cards(*cards);
  const auto bet = read_count(item, "bet", MOST_SAVED_GLOMB);
  const auto res = result_from_name(result->get<std::string>());
  if (!list || list->empty() || !bet || !res) return std::nullopt;
  hand.cards = std::move(*list);
  hand.bet = *bet;
  hand.done = done->get<bool>();
  hand.result = *res;
  return hand;
}

}  // namespace

Record Blackjack::to_dict() const {
  Record out = Record::object();
  out["shoe"] = cards_record(_shoe);
  Record hands = Record::array();
  for (const BlackjackHand& hand : _hands) {
    Record h = Record::object();
    h["cards"] = cards_record(hand.cards);
    h["bet"] = hand.bet;
    h["done"] = hand.done;
    h["result"] = result_name(hand.result);
    hands.push_back(std::move(h));
  }
  out["hands"] = std::move(hands);
  out["dealer"] = cards_record(_dealer);
  out["state"] = state_name(_state);
  out["cur"] = _cur;
  out["extra_bet"] = _extra_bet;
  out["insurance_bet"] = _insurance_bet;
  out["insurance_paid"] = _insurance_paid;
  out["split_count"] = _split_count;
  out["rules"] = _rules->source;
  return out;
}

std::optional<Blackjack> Blackjack::from_dict(const Record& record) {
  if (!record.is_object()) return std::nullopt;
  const auto rules_it = record.find("rules");
  const auto state_it = record.find("state");
  const auto shoe_it = record.find("shoe");
  const auto dealer_it = record.find("dealer");
  const auto hands_it = record.find("hands");
  const auto end = record.end();
  if (rules_it == end || state_it == end || shoe_it == end || dealer_it == end || hands_it == end) {
    return std::nullopt;
  }
  if (!rules_it->is_object() || !state_it->is_string() || !hands_it->is_array()) {
    return std::nullopt;
  }
  DataResult<BlackjackRules> rules = BlackjackRules::parse(record::ints(*rules_it));
  if (!rules.ok()) return std::nullopt;
  const auto state = state_from_name(state_it->get<std::string>());
  auto shoe = read_cards(*shoe_it);
  auto dealer = read_cards(*dealer_it);
  if (!state || !shoe || !dealer) return std::nullopt;

  std::vector<BlackjackHand> hands;
  for (const Record& item : *hands_it) {
    auto hand = read_hand(item);
    if (!hand) return std::nullopt;
    hands.push_back(std::move(*hand));
  }
  const int most_splits = rules.value->max_splits;
  const auto cur = read_count(record, "cur", static_cast<int64_t>(most_splits));
  const auto extra = read_count(record, "extra_bet", MOST_SAVED_GLOMB);
  const auto ins_bet = read_count(record, "insurance_bet", MOST_SAVED_GLOMB);
  const auto ins_paid = read_count(record, "insurance_paid", 3 * MOST_SAVED_GLOMB);
  const auto splits = read_count(record, "split_count", most_splits);
  if (!cur || !extra || !ins_bet || !ins_paid || !splits) return std::nullopt;

  // The shape every round of that state has; anything else is damage.
  if (*state == BlackjackState::betting) {
    if (!hands.empty() || !dealer->empty() || *cur != 0) return std::nullopt;
  } else {
    if (hands.size() != static_cast<size_t>(*splits) + 1) return std::nullopt;
    if (static_cast<size_t>(*cur) >= hands.size() || dealer->size() < 2) return std::nullopt;
    for (const BlackjackHand& hand : hands) {
      const bool settled = hand.result != HandResult::none;
      if (settled != (*state == BlackjackState::settled)) return std::nullopt;
    }
    const BlackjackHand& current = hands[static_cast<size_t>(*cur)];
    if (*state == BlackjackState::insurance && (hands.size() != 1 || current.cards.size() != 2)) {
      return std::nullopt;
    }
    if (*state == BlackjackState::player && current.done) return std::nullopt;
  }

  Blackjack round(std::make_shared<const BlackjackRules>(std::move(*rules.value)));
  round._shoe = std::move(*shoe);
  round._hands = std::move(hands);
  round._dealer = std::move(*dealer);
  round._state = *state;
  round._cur = static_cast<size_t>(*cur);
  round._extra_bet = *extra;
  round._insurance_bet = *ins_bet;
  round._insurance_paid = *ins_paid;
  round._split_count = static_cast<int>(*splits);
  return round;
}

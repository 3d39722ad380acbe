/*
 * Plays a round as a state machine, from the deal to the payout. The deal leads either to the
 * insurance question or straight to the look for naturals, which settles the round or passes it to
 * the player. Each action is checked against the allowed set, changes the current hand and, once
 * no hand is left open, lets the dealer play and settle. Cards come off the back of one shared
 * shoe, so the order of draws decides who gets what.
 */
#include "core/cards/blackjack.h"

#include <cmath>

#include "core/cards/deck.h"
#include "services/rng.h"

Blackjack::Blackjack(BlackjackRulesPtr rules) : _rules(std::move(rules)) {}

// ---- hand values ----

HandTotal Blackjack::value(std::span<const int> cards) {
  int total = 0;
  int aces_high = 0;
  for (int card : cards) {
    const int r = Deck::rank(card);
    if (r == Deck::ACE) {
      total += 11;
      ++aces_high;
    } else if (r >= Deck::TEN) {
      total += 10;
    } else {
      total += r + 2;
    }
  }
  // Aces start at 11 and drop to 1 one at a time: ace, ace, nine is 31, then 21 with one ace still
  // high, so soft. Ace, six, king is 27, then a hard 17.
  while (total > 21 && aces_high > 0) {
    total -= 10;
    --aces_high;
  }
  return {total, aces_high > 0};
}

bool Blackjack::is_natural(std::span<const int> cards) {
  // Ace and ten on a split hand would pass this test too; peek calls it only before any split can
  // happen.
  return cards.size() == 2 && value(cards).total == 21;
}

// ---- dealing ----

int Blackjack::draw() {
  // `cut` is checked against the most cards a round can use, so only a
  // damaged saved round can get here with an empty shoe. It then draws from a
  // fresh deck rather than failing: the round always finishes.
  if (_shoe.empty()) {
    for (int c = 0; c < Deck::CARDS; ++c) _shoe.push_back(c);
  }
  const int card = _shoe.back();
  _shoe.pop_back();
  return card;
}

void Blackjack::start(int64_t bet, std::vector<int> shoe, Rng& rng) {
  _shoe = std::move(shoe);
  if (_shoe.size() < static_cast<size_t>(_rules->cut)) Deck::refill_shoe(_shoe, _rules->decks, rng);
  // A round dealt on the object of the last one keeps that round's buffers
  // (the first hand's, the split hands' and the dealer's), so rounds played
  // on and on allocate nothing once the buffers have grown.
  for (size_t i = 1; i < _hands.size(); ++i) _spare.push_back(std::move(_hands[i].cards));
  // The split hands' buffers must be moved to `_spare` before this drops them. On a first round it
  // creates the one hand instead.
  _hands.resize(1);
  _hands[0].cards.clear();
  _hands[0].bet = bet;
  _hands[0].done = false;
  _hands[0].result = HandResult::none;
  _dealer.clear();
  _cur = 0;
  _extra_bet = 0;
  _insurance_bet = 0;
  _insurance_paid = 0;
  _split_count = 0;
  BlackjackHand& hand = _hands[0];
  // Player and dealer take turns, which makes `_dealer[0]` the up card and `_dealer[1]` the hole
  // card.
  hand.cards.push_back(draw());
  _dealer.push_back(draw());
  hand.cards.push_back(draw());
  _dealer.push_back(draw());
  // The hole card is not examined until the player has answered, so even a player's natural waits
  // for that answer.
  if (_rules->insurance && Deck::rank(_dealer[0]) == Deck::ACE) {
    _state = BlackjackState::insurance;
  } else {
    peek();
  }
}

void Blackjack::peek() {
  const bool dealer_natural = is_natural(_dealer);
  // Three times the insurance is its stake plus 2 to 1. With a bet of 100 and insurance of 50 this
  // is 150, exactly what was staked, if the hand itself loses.
  if (dealer_natural && _insurance_bet > 0) _insurance_paid = 3 * _insurance_bet;
  BlackjackHand& hand = _hands[0];
  if (is_natural(hand.cards)) {
    hand.done = true;
    hand.result = dealer_natural ? HandResult::push : HandResult::blackjack;
    _state = BlackjackState::settled;
  } else if (dealer_natural) {
    hand.done = true;
    hand.result = HandResult::lose;
    _state = BlackjackState::settled;
  } else {
    _state = BlackjackState::player;
  }
}

// ---- actions ----

ActionSet Blackjack::allowed() const {
  if (_state == BlackjackState::insurance) {
    return action_bit(BlackjackAction::insurance) | action_bit(BlackjackAction::no_insurance);
  }
  if (_state != BlackjackState::player) return 0;
  ActionSet set = action_bit(BlackjackAction::hit) | action_bit(BlackjackAction::stand);
  const BlackjackHand& hand = current();
  if (hand.cards.size() == 2) {
    // A hand has two cards again right after a split, so the rule must decide whether it may
    // double.
    if (_split_count == 0 || _rules->double_after_split) {
      set |= action_bit(BlackjackAction::double_down);
    }
    // Ranks are compared, not points: a ten and a king both count 10 but are no pair.
    if (Deck::rank(hand.cards[0]) == Deck::rank(hand.cards[1]) &&
        _split_count < _rules->max_splits) {
      set |= action_bit(BlackjackAction::split);
    }
  }
  return set;
}

std::vector<std::string> Blackjack::actions() const {
  std::vector<std::string> names;
  const ActionSet set = allowed();
  for (BlackjackAction a : ALL_ACTIONS) {
    if (set & action_bit(a)) names.emplace_back(action_name(a));
  }
  return names;
}

// Gives the price only, without asking whether the action is allowed now.
int64_t Blackjack::cost(BlackjackAction action) const {
  switch (action) {
    case BlackjackAction::insurance:
      return _hands.empty() ? 0 : _hands[0].bet / 2;
    case BlackjackAction::double_down:
    case BlackjackAction::split:
      return _cur < _hands.size() ? current().bet : 0;
    default:
      return 0;
  }
}

int64_t Blackjack::cost(std::string_view action) const {
  const auto a = action_from_name(action);
  return a ? cost(*a) : 0;
}

bool Blackjack::act(std::string_view action) {
  const auto a = action_from_name(action);
  return a && act(*a);
}

bool Blackjack::act(BlackjackAction action) {
  if (!allows(action)) return false;
  switch (action) {
    case BlackjackAction::insurance:
      // Must be set before peek, which pays the insurance from it.
      _insurance_bet = cost(action);
      _extra_bet += _insurance_bet;
      peek();
      break;
    case BlackjackAction::no_insurance:
      peek();
      break;
    case BlackjackAction::hit: {
      BlackjackHand& hand = current();
      hand.cards.push_back(draw());
      if (value(hand.cards).total >= 21) hand.done = true;
      // While the hand is still open this changes nothing and the player goes on with it.
      move_on();
      break;
    }
    case BlackjackAction::stand:
      current().done = true;
      move_on();
      break;
    case BlackjackAction::double_down: {
      BlackjackHand& hand = current();
      // Added before the bet doubles: a bet of 100 adds 100 here and then becomes 200.
      _extra_bet += hand.bet;
      hand.bet *= 2;
      hand.cards.push_back(draw());
      hand.done = true;
      move_on();
      break;
    }
    case BlackjackAction::split: {
      ++_split_count;
      std::vector<int> cards;
      if (!_spare.empty()) {
        cards = std::move(_spare.back());
        _spare.pop_back();
        cards.clear();
      }
      cards.push_back(current().cards[1]);
      BlackjackHand second{std::move(cards), current().bet, false, HandResult::none};
      current().cards.pop_back();
      _extra_bet += second.bet;
      // The insert can reallocate `_hands`, so no reference to a hand may be kept across it; the
      // lines below look the hands up again. The new hand sits right after the current one and is
      // played next.
      _hands.insert(_hands.begin() + static_cast<std::ptrdiff_t>(_cur) + 1, std::move(second));
      // A split 21 is an ordinary 21: neither hand is closed here.
      current().cards.push_back(draw());
      _hands[_cur + 1].cards.push_back(draw());
      break;
    }
  }
  return true;
}

// Skips finished hands and stops at the first open one. When none is left, the dealer plays and
// the round settles.
void Blackjack::move_on() {
  while (_cur < _hands.size() && _hands[_cur].done) ++_cur;
  if (_cur < _hands.size()) return;
  // Leave `cur` on the last hand, so it always names a hand.
  _cur = _hands.size() - 1;
  dealer_plays();
}

void Blackjack::dealer_plays() {
  bool any_standing = false;
  for (const BlackjackHand& hand : _hands) {
    if (value(hand.cards).total <= 21) any_standing = true;
  }
  // With every hand bust the dealer draws nothing, and the shoe keeps those cards for the next
  // round.
  if (any_standing) {
    for (;;) {
      const HandTotal v = value(_dealer);
      // Ace and six is a soft 17, drawn to unless the rules make the dealer stand; ten and seven
      // always stands.
      const bool draws = v.total < 17 || (v.total == 17 && v.soft && !_rules->dealer_stands_soft17);
      if (!draws) break;
      _dealer.push_back(draw());
    }
  }
  const int dealer_total = value(_dealer).total;
  for (BlackjackHand& hand : _hands) {
    const int total = value(hand.cards).total;
    // Tested before the dealer's bust, so with hands of 24 and 18 against a dealer's 23 the first
    // loses and the second wins.
    if (total > 21) {
      hand.result = HandResult::lose;
    } else if (dealer_total > 21 || total > dealer_total) {
      hand.result = HandResult::win;
    } else if (total == dealer_total) {
      hand.result = HandResult::push;
    } else {
      hand.result = HandResult::lose;
    }
  }
  _state = BlackjackState::settled;
}

// ---- re-deal ----

bool Blackjack::can_redeal() const {
  // A nonzero insurance bet also rules this out, through `_extra_bet`.
  return _state == BlackjackState::player && _hands.size() == 1 && _hands[0].cards.size() == 2 &&
         !_hands[0].done && _split_count == 0 && _extra_bet == 0;
}

bool Blackjack::redeal() {
  if (!can_redeal()) return false;
  BlackjackHand& hand = _hands[0];
  // The replaced cards do not go back to the shoe.
  hand.cards[0] = draw();
  hand.cards[1] = draw();
  // The dealer is already known to hold no natural, so a re-dealt 21 is
  // played out as an ordinary 21.
  if (value(hand.cards).total >= 21) {
    hand.done = true;
    // The only hand is now done, so this settles the round before redeal returns.
    move_on();
  }
  return true;
}

// ---- settlement ----

int64_t Blackjack::payout() const {
  if (_state != BlackjackState::settled) return 0;
  int64_t total = _insurance_paid;
  for (const BlackjackHand& hand : _hands) {
    switch (hand.result) {
      case HandResult::win:
        total += 2 * hand.bet;
        break;
      case HandResult::push:
        total += hand.bet;
        break;
      case HandResult::blackjack: {
        // The small margin keeps a product such as 10 * 1.2, which a double
        // holds as 11.999..., from losing a whole glomb to rounding.
        const double profit =
            std::floor(static_cast<double>(hand.bet) * _rules->blackjack_pays + 1e-9);
        // A bet of 5 paid at 1.5 earns 7.5, floored to 7, so 12 go back.
        total += hand.bet + static_cast<int64_t>(profit);
        break;
      }
      default:
        break;
    }
  }
  return total;
}

// Doubles are already inside each hand's bet. In a round played through act the sum equals the
// first bet plus `_extra_bet`.
int64_t Blackjack::staked() const {
  int64_t total = _insurance_bet;
  for (const BlackjackHand& hand : _hands) total += hand.bet;
  return total;
}

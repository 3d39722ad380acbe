#pragma once
// One round of blackjack: one bet, the hands that grow out of it by
// splitting, the dealer's cards and the shoe they are drawn from. It knows
// the rules and nothing of screens or money: it says what each action costs
// and, once settled, how much goes back to the player, stakes included.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/cards/blackjack_hand.h"
#include "core/cards/blackjack_rules.h"
#include "services/record.h"

class Rng;

class Blackjack {
 public:
  /// A round in the state "betting", with no cards, under `rules` (not null).
  explicit Blackjack(BlackjackRulesPtr rules);

  /// The total of `cards`: aces 11 while that keeps the total at 21 or
  /// below, then 1; tens and faces 10; the rest their pips. Empty is 0, hard.
  static HandTotal value(std::span<const int> cards);
  /// Exactly two cards totalling 21.
  static bool is_natural(std::span<const int> cards);

  /// Deals the round with `bet` from `shoe`, first replacing a shoe of fewer
  /// than `cut` cards with a new one drawn from `rng`. Read the shoe back
  /// with `shoe`/`take_shoe`; a shoe that grew means a new one was made.
  /// Called again on the same round with its own `take_shoe()`, it deals the
  /// next round without allocating.
  void start(int64_t bet, std::vector<int> shoe, Rng& rng);

  /// The names of the actions allowed now, in the fixed order insurance,
  /// no_insurance, hit, stand, double, split.
  std::vector<std::string> actions() const;
  /// The same as a set of bits, for callers that play many rounds.
  ActionSet allowed() const;
  bool allows(BlackjackAction action) const { return (allowed() & action_bit(action)) != 0; }

  /// The glomb an action costs: half the first bet (rounded down) for
  /// insurance, the current hand's bet for double and split, 0 otherwise
  /// (and 0 for an unknown name).
  int64_t cost(BlackjackAction action) const;
  int64_t cost(std::string_view action) const;

  /// Performs an allowed action; returns false and changes nothing when the
  /// action is not allowed now (or the name is unknown).
  bool act(BlackjackAction action);
  bool act(std::string_view action);

  /// Whether the first two cards of a lone, untouched hand may be replaced.
  bool can_redeal() const;
  /// Replaces those two cards with the next two of the shoe; false (and no
  /// change) when `can_redeal` is false.
  bool redeal();

  /// What goes back to the player for the whole round, stakes included;
  /// 0 before the round is settled.
  int64_t payout() const;
  /// Everything staked in the round: every hand's bet plus the insurance.
  int64_t staked() const;

  /// The round as a plain record (shoe, hands, dealer, state, counters, rules).
  Record to_dict() const;
  /// The round saved by `to_dict`; empty when the record is damaged (a
  /// missing key, a wrong type, a card that is not a code, an index out of
  /// range, hands that do not fit the state, rules that do not parse).
  static std::optional<Blackjack> from_dict(const Record& record);

  BlackjackState state() const { return _state; }
  const std::vector<BlackjackHand>& hands() const { return _hands; }
  /// The up card first, then the hole card, then the dealer's draws.
  const std::vector<int>& dealer() const { return _dealer; }
  /// The cards left; the last is the top.
  const std::vector<int>& shoe() const { return _shoe; }
  /// Moves the shoe out for the next round (this round draws no more).
  std::vector<int> take_shoe() { return std::move(_shoe); }
  /// The index of the hand being played.
  size_t cur() const { return _cur; }
  int64_t extra_bet() const { return _extra_bet; }
  int64_t insurance_bet() const { return _insurance_bet; }
  int64_t insurance_paid() const { return _insurance_paid; }
  int split_count() const { return _split_count; }
  const BlackjackRules& rules() const { return *_rules; }
  const BlackjackRulesPtr& rules_ptr() const { return _rules; }

 private:
  int draw();
  void peek();
  void move_on();
  void dealer_plays();
  BlackjackHand& current() { return _hands[_cur]; }
  const BlackjackHand& current() const { return _hands[_cur]; }

  BlackjackRulesPtr _rules;
  std::vector<int> _shoe;
  std::vector<BlackjackHand> _hands;
  std::vector<int> _dealer;
  BlackjackState _state = BlackjackState::betting;
  size_t _cur = 0;
  int64_t _extra_bet = 0;
  int64_t _insurance_bet = 0;
  int64_t _insurance_paid = 0;
  int _split_count = 0;
  /// Card buffers of split hands of earlier rounds, for the next splits.
  std::vector<std::vector<int>> _spare;
};

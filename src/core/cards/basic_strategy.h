#pragma once
// The basic strategy for a shoe game: the play that gives the best long-run
// return for each total against each dealer up card, without counting cards.
// It is what the odds figure assumes: insurance never taken, pairs split up
// to the table's limit, doubles wherever the rules allow and they pay.
#include <span>

#include "core/cards/blackjack.h"

class BasicStrategy {
 public:
  /// The strategy for these rules (the dealer's soft 17 and doubling after
  /// a split change the play).
  explicit BasicStrategy(const BlackjackRules& rules);

  /// The action to take now: one of the round's allowed actions. Only valid
  /// while the round is in the state "insurance" or "player".
  BlackjackAction choose(const Blackjack& round) const;

  /// The play of a hand `cards` against the dealer's up card `up`, given the
  /// actions allowed for it (hit and stand always are).
  BlackjackAction choose(std::span<const int> cards, int up, ActionSet allowed) const;

 private:
  bool _hits_soft17;
  bool _double_after_split;
};

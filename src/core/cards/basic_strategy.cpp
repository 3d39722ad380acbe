#include "core/cards/basic_strategy.h"

#include "core/cards/deck.h"

namespace {

// Columns: dealer up card 2 3 4 5 6 7 8 9 T A.
// H hit, S stand, D double (else hit), X double (else stand), P split.
constexpr int COLS = 10;

// Hard totals 9 to 16 (8 and below always hit, 17 and above always stand).
constexpr const char* HARD[] = {
    "HDDDDHHHHH",  //  9
    "DDDDDDDDHH",  // 10
    "DDDDDDDDDH",  // 11 (the dealer hitting soft 17 turns the ace into a double)
    "HHSSSHHHHH",  // 12
    "SSSSSHHHHH",  // 13
    "SSSSSHHHHH",  // 14
    "SSSSSHHHHH",  // 15
    "SSSSSHHHHH",  // 16
};

// Soft totals 13 to 20 (soft 12 hits, soft 21 stands).
constexpr const char* SOFT[] = {
    "HHHDDHHHHH",  // 13
    "HHHDDHHHHH",  // 14
    "HHDDDHHHHH",  // 15
    "HHDDDHHHHH",  // 16
    "HDDDDHHHHH",  // 17
    "SXXXXSSHHH",  // 18 (against a soft-17 hitter, also X against a 2)
    "SSSSSSSSSS",  // 19 (against a soft-17 hitter, X against a 6)
    "SSSSSSSSSS",  // 20
};

// Pairs by rank 2..A: P splits; anything else plays the pair as a total.
// With doubling after a split, small pairs split more often, because a good
// card on one of them can be doubled.
constexpr const char* PAIRS_DAS[] = {
    "PPPPPPHHHH",  // 2,2
    "PPPPPPHHHH",  // 3,3
    "HHHPPHHHHH",  // 4,4
    "----------",  // 5,5
    "PPPPPHHHHH",  // 6,6
    "PPPPPPHHHH",  // 7,7
    "PPPPPPPPPP",  // 8,8
    "PPPPPSPPSS",  // 9,9
    "----------",  // T,T
    "----------",  // J,J
    "----------",  // Q,Q
    "----------",  // K,K
    "PPPPPPPPPP",  // A,A
};
constexpr const char* PAIRS_NO_DAS[] = {
    "HHPPPPHHHH",  // 2,2
    "HHPPPPHHHH",  // 3,3
    "----------",  // 4,4
    "----------",  // 5,5
    "HPPPPHHHHH",  // 6,6
    "PPPPPPHHHH",  // 7,7
    "PPPPPPPPPP",  // 8,8
    "PPPPPSPPSS",  // 9,9
    "----------",  // T,T
    "----------",  // J,J
    "----------",  // Q,Q
    "----------",  // K,K
    "PPPPPPPPPP",  // A,A
};

int column(int up) {
  const int r = Deck::rank(up);
  if (r == Deck::ACE) return 9;
  if (r >= Deck::TEN) return 8;
  return r;  // ranks 0..7 are the pips 2..9
}

bool has(ActionSet set, BlackjackAction a) {
  return (set & action_bit(a)) != 0;
}

}  // namespace

BasicStrategy::BasicStrategy(const BlackjackRules& rules)
    : _hits_soft17(!rules.dealer_stands_soft17), _double_after_split(rules.double_after_split) {}

BlackjackAction BasicStrategy::choose(const Blackjack& round) const {
  if (round.state() == BlackjackState::insurance) return BlackjackAction::no_insurance;
  const BlackjackHand& hand = round.hands()[round.cur()];
  return choose(hand.cards, round.dealer()[0], round.allowed());
}

BlackjackAction BasicStrategy::choose(std::span<const int> cards, int up, ActionSet allowed) const {
  const int col = column(up);
  if (has(allowed, BlackjackAction::split)) {
    const auto& pairs = _double_after_split ? PAIRS_DAS : PAIRS_NO_DAS;
    if (pairs[Deck::rank(cards[0])][col] == 'P') return BlackjackAction::split;
  }
  const HandTotal v = Blackjack::value(cards);
  char play = 'H';
  if (v.soft) {
    if (v.total >= 21) {
      play = 'S';
    } else if (v.total >= 13) {
      play = SOFT[v.total - 13][col];
      if (_hits_soft17 && ((v.total == 18 && col == 0) || (v.total == 19 && col == 4))) play = 'X';
    }
  } else if (v.total >= 17) {
    play = 'S';
  } else if (v.total >= 9) {
    play = HARD[v.total - 9][col];
    if (_hits_soft17 && v.total == 11 && col == 9) play = 'D';
  }
  const bool can_double = has(allowed, BlackjackAction::double_down);
  switch (play) {
    case 'D':
      return can_double ? BlackjackAction::double_down : BlackjackAction::hit;
    case 'X':
      return can_double ? BlackjackAction::double_down : BlackjackAction::stand;
    case 'S':
      return BlackjackAction::stand;
    default:
      return BlackjackAction::hit;
  }
}

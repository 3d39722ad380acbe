#include "games/blackjack/info/blackjack_saved_hand.h"

#include <algorithm>

#include "core/cards/blackjack.h"
#include "core/common/tier_form.h"

namespace {

// A bet the table takes: one from the tier's least to its most, or twice
// such a bet (a double doubles the hand's bet in place).
bool bet_of_range(int64_t bet, int64_t least, int64_t most) {
  if (bet >= least && bet <= most) return true;
  return bet % 2 == 0 && bet / 2 >= least && bet / 2 <= most;
}

}  // namespace

Record blackjack_saved_hand::default_tier() {
  return Record{{"min", 5}, {"max", 50}, {"chips", {5, 10, 25}}};
}

SavedHandVerdict blackjack_saved_hand::check(const SavedHandInput& in) {
  SavedHandVerdict v;
  const auto round = Blackjack::from_dict(in.state);
  if (!round) {
    v.damage = "the round does not read";
    return v;
  }
  const bool tier_sound = in.saved_tier && tier_fits(*in.saved_tier, TierForm::range);
  v.tier = tier_sound ? *in.saved_tier : in.table_tier;
  const int64_t least = record::int_or(v.tier, "min", 0);
  const int64_t most = record::int_or(v.tier, "max", 0);
  bool bets_fit = !round->hands().empty();
  for (const BlackjackHand& hand : round->hands())
    bets_fit = bets_fit && bet_of_range(hand.bet, least, most);
  // Insurance is half the first bet, rounded down.
  bets_fit = bets_fit && round->insurance_bet() <= most / 2;
  if (bets_fit) v.stake = std::max<int64_t>(0, round->staked());
  // A round is only ever stored open.
  if (round->state() != BlackjackState::insurance && round->state() != BlackjackState::player)
    v.damage = "the round is not open";
  else if (in.saved_tier && !tier_sound)
    v.damage = "its stakes do not read";
  else if (!bets_fit)
    v.damage = "a bet the table does not take";
  return v;
}

#include "games/dice/info/dice_saved_hand.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/common/tier_form.h"
#include "core/machines/craps.h"
#include "core/machines/craps_state.h"

namespace {

std::vector<int64_t> bets_of(const Record& tier) {
  std::vector<int64_t> bets;
  if (auto it = tier.find("bets"); it != tier.end() && it->is_array()) {
    for (const Record& v : *it) {
      if (v.is_number_integer() || v.is_number_unsigned()) bets.push_back(v.get<int64_t>());
    }
  }
  return bets;
}

bool listed(const std::vector<int64_t>& list, int64_t n) {
  return std::find(list.begin(), list.end(), n) != list.end();
}

}  // namespace

Record dice_saved_hand::default_tier() {
  auto rules = DiceRules::load();
  return rules.ok() ? Record{{"bets", rules.value->bets}} : Record();
}

SavedHandVerdict dice_saved_hand::check(const SavedHandInput& in) {
  SavedHandVerdict v;
  auto rules = DiceRules::load();
  if (!rules.ok()) {
    v.damage = "the dice rules do not read";
    return v;
  }
  // The slot only ever holds a point in play: a stake riding on a number that
  // can be a point. Anything else is damage, cleared rather than played, so
  // that a broken save can never roll for free.
  const std::optional<CrapsState> state = CrapsState::from_dict(in.state);
  const bool tier_sound = in.saved_tier && tier_fits(*in.saved_tier, TierForm::bets);
  v.tier = tier_sound ? *in.saved_tier : in.table_tier;
  // A stake is one of the tier's bets, or it could not have been staked:
  // only then is it known, to play on or to give back.
  const bool bet_of_tier = state && listed(bets_of(v.tier), state->pass);
  if (bet_of_tier) v.stake = state->pass;
  if (!state)
    v.damage = "the point does not read";
  else if (in.saved_tier && !tier_sound)
    v.damage = "its stakes do not read";
  else if (state->phase != CrapsPhase::point || state->pass < 1)
    v.damage = "no point in play";
  else if (!listed(rules.value->point_numbers(), state->point))
    v.damage = "the point is not a point number";
  else if (!bet_of_tier)
    v.damage = "the bet is not one of the table's";
  return v;
}

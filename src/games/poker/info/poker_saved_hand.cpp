#include "games/poker/info/poker_saved_hand.h"

#include <optional>
#include <vector>

#include "base/saturating.h"
#include "core/cards/holdem.h"
#include "core/common/tier_form.h"

namespace {

// The stakes of a table saved without its tier: the tier of the doors (or
// the table's own) whose big blind is the table's.
std::optional<Record> tier_of_blind(int64_t bb, const SavedHandInput& in) {
  std::vector<Record> tiers = {poker_saved_hand::default_tier(), in.table_tier};
  if (in.door_tiers) {
    for (Record& door : in.door_tiers()) tiers.push_back(std::move(door));
  }
  for (const Record& t : tiers) {
    if (tier_fits(t, TierForm::buy_in) && record::int_or(t, "bb", 0) == bb) return t;
  }
  return std::nullopt;
}

// The most chips a table at `tier` can hold: four buy-ins at the sit, and at
// most three more for the bots' top-ups at each hand since (the ledger counts
// every hand this save has dealt, so this is never less than the truth).
int64_t most_chips(int64_t hands, const Record& tier) {
  const int64_t buy_in = record::int_or(tier, "buy_in", 0);
  if (buy_in <= 0) return 0;
  const int64_t top_ups = hands > Holdem::MAX_CHIPS / 3 ? Holdem::MAX_CHIPS : 3 * hands;
  const int64_t buy_ins = saturating_add(4, top_ups);
  return buy_ins > Holdem::MAX_CHIPS / buy_in ? Holdem::MAX_CHIPS : buy_in * buy_ins;
}

}  // namespace

Record poker_saved_hand::default_tier() {
  return Record{{"buy_in", 100}, {"bb", 2}};
}

SavedHandVerdict poker_saved_hand::check(const SavedHandInput& in) {
  SavedHandVerdict v;
  const auto table = Holdem::from_dict(in.state);
  const bool tier_sound = in.saved_tier && tier_fits(*in.saved_tier, TierForm::buy_in);
  // The buy-in is what the sit took: the stake that goes back when the table
  // cannot be played on.
  if (tier_sound) v.stake = record::int_or(*in.saved_tier, "buy_in", 0);
  if (!table) {
    v.damage = "the table does not read";
    return v;
  }
  // Four seats at the stakes the sit was bought at: anything else could
  // only pay out wrongly.
  if (table->seats() != 4) {
    v.damage = "not four seats";
    return v;
  }
  if (in.saved_tier && !tier_sound) {
    v.damage = "its stakes do not read";
    return v;
  }
  // A table saved without its tier plays on at its own blind's stakes.
  const std::optional<Record> tier =
      in.saved_tier ? *in.saved_tier : tier_of_blind(table->bb(), in);
  if (!tier) {
    v.damage = "no stakes have its big blind";
    return v;
  }
  v.tier = *tier;
  if (table->chips() > most_chips(in.hands_dealt, *tier)) v.damage = "more chips than it can hold";
  return v;
}

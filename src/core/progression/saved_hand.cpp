#include "core/progression/saved_hand.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "base/saturating.h"
#include "core/cards/blackjack.h"
#include "core/cards/holdem.h"
#include "core/catalog/in_play.h"
#include "core/common/tier_form.h"
#include "core/machines/craps.h"
#include "core/machines/craps_state.h"
#include "core/progression/ledger.h"
#include "core/progression/open_hand.h"
#include "core/progression/unlocks.h"
#include "services/services.h"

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

// Whether the ledger counted the hand's stake when it was taken (poker's
// buy-in, the pass line at the come-out) rather than when the hand ends
// (a blackjack round books its bets with its result).
bool booked_at_take(std::string_view game) {
  return game != "blackjack";
}

// ---- blackjack ----

// A bet the table takes: one from the tier's least to its most, or twice
// such a bet (a double doubles the hand's bet in place).
bool bet_of_range(int64_t bet, int64_t least, int64_t most) {
  if (bet >= least && bet <= most) return true;
  return bet % 2 == 0 && bet / 2 >= least && bet / 2 <= most;
}

SavedHandVerdict blackjack(const Record& state, const Record* saved_tier,
                           const Record& table_tier) {
  SavedHandVerdict v;
  const auto round = Blackjack::from_dict(state);
  if (!round) {
    v.damage = "the round does not read";
    return v;
  }
  const bool tier_sound = saved_tier && tier_fits(*saved_tier, TierForm::range);
  v.tier = tier_sound ? *saved_tier : table_tier;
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
  else if (saved_tier && !tier_sound)
    v.damage = "its stakes do not read";
  else if (!bets_fit)
    v.damage = "a bet the table does not take";
  return v;
}

// ---- poker ----

// The stakes of a table saved without its tier: the tier of the doors (or
// the table's own) whose big blind is the table's.
std::optional<Record> tier_of_blind(int64_t bb, const Record& table_tier) {
  std::vector<Record> tiers = {SavedHand::default_tier("poker"), table_tier};
  auto rows = Unlocks::load();
  if (rows.ok()) {
    for (const DoorRow& row : *rows.value) {
      for (const Record& door : row.doors) {
        if (record::text_or(door, "game", "") == "poker" && door.contains("tier"))
          tiers.push_back(door["tier"]);
      }
    }
  }
  for (const Record& t : tiers) {
    if (tier_fits(t, TierForm::buy_in) && record::int_or(t, "bb", 0) == bb) return t;
  }
  return std::nullopt;
}

// The most chips a table at `tier` can hold: four buy-ins at the sit, and at
// most three more for the bots' top-ups at each hand since (the ledger counts
// every hand this save has dealt, so this is never less than the truth).
int64_t most_chips(const Save& save, const Record& tier) {
  const int64_t buy_in = record::int_or(tier, "buy_in", 0);
  if (buy_in <= 0) return 0;
  const int64_t hands = Ledger::entry(save, "poker").hands;
  const int64_t top_ups = hands > Holdem::MAX_CHIPS / 3 ? Holdem::MAX_CHIPS : 3 * hands;
  const int64_t buy_ins = saturating_add(4, top_ups);
  return buy_ins > Holdem::MAX_CHIPS / buy_in ? Holdem::MAX_CHIPS : buy_in * buy_ins;
}

SavedHandVerdict poker(const Save& save, const Record& state, const Record* saved_tier,
                       const Record& table_tier) {
  SavedHandVerdict v;
  const auto table = Holdem::from_dict(state);
  const bool tier_sound = saved_tier && tier_fits(*saved_tier, TierForm::buy_in);
  // The buy-in is what the sit took: the stake that goes back when the table
  // cannot be played on.
  if (tier_sound) v.stake = record::int_or(*saved_tier, "buy_in", 0);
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
  if (saved_tier && !tier_sound) {
    v.damage = "its stakes do not read";
    return v;
  }
  // A table saved without its tier plays on at its own blind's stakes.
  const std::optional<Record> tier =
      saved_tier ? *saved_tier : tier_of_blind(table->bb(), table_tier);
  if (!tier) {
    v.damage = "no stakes have its big blind";
    return v;
  }
  v.tier = *tier;
  if (table->chips() > most_chips(save, *tier)) v.damage = "more chips than it can hold";
  return v;
}

// ---- dice ----

SavedHandVerdict dice(const Record& saved, const Record* saved_tier, const Record& table_tier) {
  SavedHandVerdict v;
  auto rules = DiceRules::load();
  if (!rules.ok()) {
    v.damage = "the dice rules do not read";
    return v;
  }
  // The slot only ever holds a point in play: a stake riding on a number that
  // can be a point. Anything else is damage, cleared rather than played, so
  // that a broken save can never roll for free.
  const std::optional<CrapsState> state = CrapsState::from_dict(saved);
  const bool tier_sound = saved_tier && tier_fits(*saved_tier, TierForm::bets);
  v.tier = tier_sound ? *saved_tier : table_tier;
  // A stake is one of the tier's bets, or it could not have been staked:
  // only then is it known, to play on or to give back.
  const bool bet_of_tier = state && listed(bets_of(v.tier), state->pass);
  if (bet_of_tier) v.stake = state->pass;
  if (!state)
    v.damage = "the point does not read";
  else if (saved_tier && !tier_sound)
    v.damage = "its stakes do not read";
  else if (state->phase != CrapsPhase::point || state->pass < 1)
    v.damage = "no point in play";
  else if (!listed(rules.value->point_numbers(), state->point))
    v.damage = "the point is not a point number";
  else if (!bet_of_tier)
    v.damage = "the bet is not one of the table's";
  return v;
}

}  // namespace

Record SavedHand::default_tier(std::string_view game) {
  if (game == "blackjack") return Record{{"min", 5}, {"max", 50}, {"chips", {5, 10, 25}}};
  if (game == "poker") return Record{{"buy_in", 100}, {"bb", 2}};
  if (game == "dice") {
    auto rules = DiceRules::load();
    return rules.ok() ? Record{{"bets", rules.value->bets}} : Record();
  }
  return Record();
}

SavedHandVerdict SavedHand::check(const Save& save, std::string_view game, const Record& state,
                                  const Record* saved_tier, const Record& table_tier) {
  if (game == "blackjack") return blackjack(state, saved_tier, table_tier);
  if (game == "poker") return poker(save, state, saved_tier, table_tier);
  if (game == "dice") return dice(state, saved_tier, table_tier);
  SavedHandVerdict v;
  v.damage = "this game keeps no open hand";
  return v;
}

int64_t SavedHand::clear(Services& s, std::string_view game, int64_t stake) {
  const std::optional<int64_t> take = Ledger::take(s.save, game);
  const bool at_take = booked_at_take(game);
  int64_t back = 0;
  if (take) {
    back = stake > 0 ? std::min(stake, *take) : *take;
  } else if (at_take && stake > 0) {
    // A hand stored before takes were booked: never more than the game has
    // taken and not paid back over the life of the save.
    const LedgerEntry entry = Ledger::entry(s.save, game);
    back = std::min(stake, std::max<int64_t>(0, entry.in - entry.out));
  }
  s.save.commit([&] {
    if (!InPlay(s.save).clear(game)) {
      back = 0;  // not ours to clear, nor to pay back
      return;
    }
    Ledger::drop_take(s.save, game);
    if (back <= 0) return;
    s.bank.give(back);
    if (at_take) Ledger::add(s.save, game, 0, 0, back);
  });
  return back;
}

void SavedHand::book_take(Save& save, std::string_view game, int64_t stake, bool continues) {
  const int64_t holds = OpenHand::in_slot(save);
  const std::optional<int64_t> before = continues ? Ledger::take(save, game) : int64_t{0};
  // A hand stored by an older build booked nothing: what it holds is all
  // there is to go by.
  int64_t take = holds;
  if (before)
    take = std::min(saturating_add(*before, std::max<int64_t>(stake, 0)), std::max(*before, holds));
  Ledger::set_take(save, game, take);
}

void SavedHand::end_take(Save& save, std::string_view game) {
  Ledger::drop_take(save, game);
}

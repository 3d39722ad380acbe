#include "core/progression/round.h"

#include "core/catalog/in_play.h"
#include "core/progression/goals.h"
#include "core/progression/ledger_chart.h"
#include "core/progression/odds.h"
#include "core/progression/saved_hand.h"
#include "core/progression/session.h"
#include "services/fairness.h"
#include "services/services.h"

namespace {

/// The return the chart expects a game's rounds to keep; none (-1) where the
/// odds report no luck either (dice, whose return depends on the bets mixed).
double chart_return(Services& s, std::string_view game) {
  return Odds::weighs_luck(game) ? Odds::rtp(s, game) : -1;
}

void book(Services& s, std::string_view game, RoundResult& r, int64_t stake,
          std::optional<FairUnit>& unit) {
  if (r.unit) unit = r.unit;
  if (r.what) {
    if (!unit) unit = Fairness::open_unit(s, std::string(game));
    // A round drawn outside any unit (a test's seed, or a hand dealt by an
    // older build) is on record all the same, marked for what it is.
    if (!unit) unit = Fairness::unsealed(s, std::string(game));
    const int64_t staked = r.ledger ? r.ledger->in : stake;
    Fairness::record(s, *unit, r.door, staked, r.paid, *r.what);
  }
  if (r.ledger) {
    Ledger::add(s.save, game, r.ledger->hands, r.ledger->in, r.ledger->out);
    LedgerChart::add(s.save, game, r.ledger->hands, r.ledger->in, r.ledger->out,
                     chart_return(s, game));
    // The session's figures travel with the round, for the next run's menu.
    Session::record(s);
  }
  if (r.paid > 0) s.bank.give(r.paid);
  InPlay slot(s.save);
  switch (r.hand) {
    case OpenHand::untouched:
      break;
    case OpenHand::keep: {
      // What the hand has taken from the bank is booked with it, so that a
      // record that later cannot be resumed gives back no more than that.
      const bool continues = slot.state(game) != nullptr;
      if (slot.store(game, r.state, r.tier)) SavedHand::book_take(s.save, game, stake, continues);
      break;
    }
    case OpenHand::clear:
      if (slot.clear(game)) SavedHand::end_take(s.save, game);
      break;
  }
  if (r.notes.empty()) return;
  const std::string today = s.clock.local_date();
  for (const auto& [event, count] : r.notes) Goals::note(s, today, event, count);
}
}  // namespace

bool Round::settle(Services& s, std::string_view game, int64_t stake, const Play& play, Seal seal) {
  bool played = false;
  s.save.commit([&] {
    if (stake > 0 && !s.bank.take(stake)) return;
    std::optional<FairUnit> unit;
    if (seal == Seal::own_unit) unit = Fairness::begin(s, std::string(game));
    std::optional<RoundResult> result = play();
    if (!result) {
      s.bank.give(stake);
      return;
    }
    played = true;
    book(s, game, *result, stake, unit);
  });
  return played;
}

void Round::settle(Services& s, std::string_view game, const RoundResult& result) {
  std::optional<FairUnit> unit;
  RoundResult r = result;
  s.save.commit([&] { book(s, game, r, 0, unit); });
}

// A save document as the game reads it at start, then every progression
// service's reading of its own sub-record, the bank, the ledger and the odds'
// luck, the open hand judged as its table judges it (and cleared with its
// stake back when it cannot be resumed), and a visit to the main menu's
// claims: whatever the file holds, nothing may crash, overflow or wrap, and
// no refund may give back more than the ledger booked the hand as taking.
#include <fstream>
#include <string>

#include "core/catalog/games.h"
#include "core/catalog/in_play.h"
#include "core/progression/daily.h"
#include "core/progression/goals.h"
#include "core/progression/ledger.h"
#include "core/progression/odds.h"
#include "core/progression/progression_hooks.h"
#include "core/progression/saved_hand.h"
#include "core/progression/workshop.h"
#include "core/progression/yard_income.h"
#include "fuzz_support.h"
#include "services/services.h"

namespace {
constexpr const char* DAY = "2024-03-10";
constexpr int64_t NOW = 1'710'072'000;  // that day, at noon
// The odds' figures come from the data files, not the save: computed once
// (the slot's exact return takes a while) and handed to every run.
const OddsCache& warmed_odds() {
  static const OddsCache odds = [] {
    const std::filesystem::path& folder = fuzz::scratch_folder();
    Services services(folder, {});
    services.start();
    for (int step = 0; Odds::warm_step(services, step); ++step) {
    }
    return services.odds;
  }();
  return odds;
}

// The open hand in the slot, met as its table meets it on opening.
void judge_open_hand(Services& services) {
  InPlay slot(services.save);
  const std::string game = slot.game();
  if (game.empty()) return;
  const SavedHandVerdict verdict = SavedHand::check(services.save, game, *slot.state(game),
                                                    slot.tier(game), SavedHand::default_tier(game));
  if (verdict.resumable()) return;
  const std::optional<int64_t> take = Ledger::take(services.save, game);
  const LedgerEntry entry = Ledger::entry(services.save, game);
  const int64_t most = take ? *take : std::max<int64_t>(0, entry.in - entry.out);
  const int64_t before = services.bank.glomb();
  const int64_t back = SavedHand::clear(services, game, verdict.stake);
  if (back < 0 || back > most) __builtin_trap();  // a refund minted glomb
  if (services.bank.glomb() < before) __builtin_trap();
  if (!InPlay(services.save).game().empty()) __builtin_trap();  // still there
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::use_shipped_data();
  const OddsCache& odds = warmed_odds();
  const std::filesystem::path& folder = fuzz::scratch_folder();
  {
    std::ofstream out(folder / "save.json", std::ios::binary);
    out << fuzz::text(data, size);
  }
  Services services(folder, {});
  // Durability is not what is tried here: writes skip the disk flushes.
  services.save.set_sync([](int) { return true; });
  services.odds = odds;
  connect_progression(services, [] { return std::string(DAY); });
  services.start();
  if (services.bank.glomb() < 0 || services.bank.best() < 0) __builtin_trap();

  judge_open_hand(services);
  YardIncome::stars(services);
  YardIncome::waiting(services, NOW);
  Workshop::level(services);
  Workshop::next_level(services);
  YardIncome::rate_next(services);
  Workshop::cap_next(services);
  Workshop::bought_rooms(services);
  Goals::state(services);
  Daily::gift_ready(services, DAY);
  for (const GameInfo& game : Games::all()) {
    Ledger::entry(services.save, game.id);
    Odds::luck(services, game.id);
  }
  Odds::house_total(services);
  // The main menu's visit: the yard's income and the daily gift are paid.
  const int64_t before = services.bank.glomb();
  YardIncome::claim(services, NOW);
  Daily::claim_gift(services, Goals::today(services, DAY));
  if (services.bank.glomb() < before) __builtin_trap();  // a claim never takes
  services.save.finish();
  return 0;
}

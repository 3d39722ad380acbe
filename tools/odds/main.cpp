// glomb-odds: prints every game's long-run return and odds-board line as the game
// computes them, plus the figures behind them, so that data edits can be
// checked before they ship. Exits with status 2 on a malformed data file.
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/catalog/games.h"
#include "core/machines/claw.h"
#include "core/machines/craps.h"
#include "core/machines/money_wheel.h"
#include "core/machines/reels.h"
#include "core/machines/salvage.h"
#include "core/progression/odds.h"

namespace {

// Unwraps a loaded rule set by value. The dereference after the check relies on data_files::fail
// not returning, because a failed result has no value to read.
template <typename T>
T need(DataResult<T> result) {
  if (!result.ok()) data_files::fail(result.error);
  return *result.value;
}

}  // namespace

int main() {
  // The services get a directory under the system's temp path, which is deleted again before exit.
  // The name is fixed, so runs at the same time share it.
  const auto user = std::filesystem::temp_directory_path() / "glomb-odds-audit";
  Services services(user, {});
  const MachineRules machine = need(MachineRules::load());
  const WheelRules wheel = need(WheelRules::load());
  const DiceRules dice = need(DiceRules::load());
  const ClawRules claw_rules = need(ClawRules::load());
  const SalvageRules salvage = need(SalvageRules::load());

  for (const GameInfo& info : Games::all()) {
    const std::string_view game = info.id;
    const double r = Odds::rtp(services, game);
    // A negative return means the game has no figure, and zero still prints as a number. The
    // temporary strings live until printf returns, so their c_str pointers stay valid.
    std::printf("%-9s rtp %s\n          %s\n", std::string(game).c_str(),
                r < 0 ? "none" : std::to_string(r).c_str(), Odds::line(services, game).c_str());
  }
  const Craps craps(dice, services.rng);
  std::printf("\nslots: %zu x %zu x %zu stops, rtp %.6f\n", machine.strips[0].size(),
              machine.strips[1].size(), machine.strips[2].size(), Reels::rtp(machine));
  std::printf("wheel: %zu segments, rtp %.6f\n", wheel.segments.size(), MoneyWheel::rtp(wheel));
  std::printf("dice: pass win %.6f, pass rtp %.6f, field rtp %.6f\n", craps.pass_win_probability(),
              craps.pass_rtp(), craps.field_rtp());
  const Claw claw(claw_rules, services.rng);
  std::printf("claw: random %.6f, skilled %.6f, centre window %.1f ms\n", claw.rtp_random(),
              claw.rtp_skilled(), claw.centre_window_ms());
  for (const SalvageTier& t : salvage.tiers) {
    // The first hit is at the base speed, so only clicks - 1 steps are added: speed 1.0, step 0.1
    // and 5 clicks end at 1.4.
    const double last_speed = t.speed + static_cast<double>(t.clicks - 1) * t.speed_step;
    // Time is zone / (2 * speed), in seconds until scaled by 1000: a zone of 0.2 at speed 0.5 is
    // open for 200 ms, and at speed 1.0 for 100 ms.
    std::printf(
        "salvage %-8s %lld hits pay %lld; zone open %.0f ms per pass at first, %.0f ms at the last "
        "hit\n",
        t.name.c_str(), static_cast<long long>(t.clicks), static_cast<long long>(t.pays),
        t.zone / (2 * t.speed) * 1000, t.zone / (2 * last_speed) * 1000);
  }
  // With an error_code, a failed removal does not throw, so leftovers in the temp directory cannot
  // change the exit status.
  std::error_code ignored;
  std::filesystem::remove_all(user, ignored);
  return 0;
}

#pragma once
// The salvage screen driven through the harness, with a twin of the box in
// play: the same tier built from a generator seeded alike, so the test knows
// where the zone lies and can tap inside it or outside it. The needle's clock
// is counted in the harness's frames: the frame of the tap that starts a box
// is its first.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/common/game_info.h"
#include "core/machines/salvage.h"
#include "core/progression/daily.h"
#include "core/progression/goals.h"
#include "core/progression/ledger.h"
#include "core/progression/workshop.h"
#include "game_table.h"
#include "services/rng.h"

namespace salvagetest {

inline const SalvageRules& rules() {
  static const SalvageRules loaded = *SalvageRules::load().value;
  return loaded;
}

struct Table : gametest::GameTable {
  explicit Table(std::vector<std::string> args = {}) : GameTable("Salvage", std::move(args)) {}

  /// Opens the screen as the yard's FREE BOX plate does.
  void open_free() {
    pick(Record{{"game", "salvage"}, {GameInfo::DAILY_GIFT, true}});
    open();
  }
  std::string today() { return Goals::today(s(), s().clock.local_date()); }
  bool box_ready() { return Daily::box_ready(s(), today()); }
  int64_t lockpicks() { return Workshop::count(s(), "lockpick"); }
  void give_lockpicks(int64_t n) { Workshop::state(s())["items"]["lockpick"] = n; }

  /// Taps the tier's button with the generator seeded, and follows the box.
  void start(size_t tier, uint64_t seed = 7) { start_by(tier_button(tier), tier, seed); }
  /// TRY AGAIN after a seal: a new box of the same tier.
  void try_again(uint64_t seed = 9) { start_by("TRY AGAIN", last_tier, seed); }
  /// Follows a box the screen has just started by itself (as with "--tier=1"),
  /// from the generator's `seed`.
  void follow(size_t tier, uint64_t seed) {
    twin_rng.seed(seed);
    begin_twin(tier);
  }
  static std::string tier_button(size_t tier) {
    std::string name = rules().tiers[tier].name;
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name + "  ";
  }

  /// Waits until the needle is well inside the zone (or well outside it), then taps.
  void hit() { tap_when(true); }
  void miss() { tap_when(false); }
  /// Hits until the box opens.
  void open_box() {
    while (!twin->opened()) {
      hit();
      if (::testing::Test::HasFatalFailure()) return;
    }
  }

  double t() const { return frames / 60.0; }
  std::optional<Salvage> twin;
  Rng twin_rng{1};
  int frames = 0;

 private:
  void start_by(const std::string& button, size_t tier, uint64_t seed) {
    h->advance(0.4);  // a button takes no tap in its first moments
    s().rng.seed(seed);
    twin_rng.seed(seed);
    ASSERT_TRUE(tap(button)) << button;
    begin_twin(tier);
  }
  void begin_twin(size_t tier) {
    twin.emplace(rules().tiers[tier], twin_rng);
    last_tier = tier;
    frames = 1;
  }
  size_t last_tier = 0;
  void tap_when(bool inside) {
    ASSERT_TRUE(twin);
    // TAP takes no touch in its first moments (a double tap meant for the
    // button before it), so the first tap comes after that.
    const int earliest = std::max(frames + 1, 30);
    for (int f = earliest; f < earliest + 600; ++f) {
      if (fits(f / 60.0, inside) && fits((f - 1) / 60.0, inside) && fits((f + 1) / 60.0, inside)) {
        h->advance((f - frames) / 60.0);
        frames = f;
        ASSERT_TRUE(tap("TAP"));
        twin->click(t());
        frames += 1;
        return;
      }
    }
    FAIL() << "the needle never came " << (inside ? "into" : "out of") << " the zone";
  }
  bool fits(double at, bool inside) const {
    const auto [start, end] = twin->zone();
    const double p = twin->needle(at);
    const double margin = (end - start) * 0.2;
    return inside ? p > start + margin && p < end - margin : p < start - 0.05 || p > end + 0.05;
  }
};

}  // namespace salvagetest

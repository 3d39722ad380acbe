#pragma once
// The slot cabinet and the money wheel driven through the headless app.
// Their outcomes are known by seeding the shared generator right before a
// spin: the screen's spin draws from it exactly as the rule class does from
// a generator of its own with the same seed.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/machines/money_wheel.h"
#include "core/machines/reels.h"
#include "core/progression/goals.h"
#include "game_table.h"
#include "services/rng.h"

namespace machinetest {

inline const MachineRules& machine() {
  static const MachineRules loaded = [] {
    auto m = MachineRules::load();
    EXPECT_TRUE(m.ok());
    return m.ok() ? *m.value : MachineRules{};
  }();
  return loaded;
}

inline const WheelRules& wheel() {
  static const WheelRules loaded = [] {
    auto w = WheelRules::load();
    EXPECT_TRUE(w.ok());
    return w.ok() ? *w.value : WheelRules{};
  }();
  return loaded;
}

/// The first spin of `bet` after the shared generator is seeded with `seed`.
inline SpinResult slots_spin(uint64_t seed, int64_t bet) {
  Rng rng(seed);
  return Reels(machine(), rng).spin(bet);
}
inline WheelResult wheel_spin(uint64_t seed, int64_t bet) {
  Rng rng(seed);
  return MoneyWheel(wheel(), rng).spin(bet);
}

/// The first seed from 1 whose first spin passes `wanted`.
template <typename Result>
uint64_t seed_where(Result (*spin)(uint64_t, int64_t),
                    const std::function<bool(const Result&)>& wanted) {
  for (uint64_t seed = 1; seed < 200000; ++seed) {
    if (wanted(spin(seed, 1))) return seed;
  }
  ADD_FAILURE() << "no seed spins such a result";
  return 0;
}
inline uint64_t slots_seed(const std::function<bool(const SpinResult&)>& wanted) {
  return seed_where<SpinResult>(slots_spin, wanted);
}
inline uint64_t wheel_seed(const std::function<bool(const WheelResult&)>& wanted) {
  return seed_where<WheelResult>(wheel_spin, wanted);
}
inline uint64_t slots_line(std::string_view line) {
  return slots_seed([line](const SpinResult& r) { return r.line == line; });
}
inline uint64_t wheel_mult(int64_t mult) {
  return wheel_seed([mult](const WheelResult& r) { return r.mult == mult; });
}

/// Today's progress of the goal `id` on the live save.
inline int64_t goal_progress(gametest::GameTable& t, std::string_view id) {
  Services& s = t.s();
  const std::string day = Goals::today(s, s.clock.local_date());
  for (const GoalRow& row : Goals::config()) {
    if (row.id == id) return Goals::progress(Goals::state(s), row, day);
  }
  ADD_FAILURE() << "no goal " << id;
  return -1;
}

/// The ledger entry of `game` as it is on disk.
inline Record ledger_on_disk(gametest::GameTable& t, const std::string& game) {
  const Record disk = t.disk();
  auto ledger = disk.find("ledger");
  if (ledger == disk.end() || !ledger->contains(game)) return Record();
  return (*ledger)[game];
}

}  // namespace machinetest

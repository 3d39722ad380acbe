#pragma once
// The claw screen driven through the harness. The sweep's clock is counted
// in the harness's frames from the frame that built the screen, so a test can
// bring the claw over a chosen prize; the generator is seeded just before a
// drop so the grab holds or slips as the test needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/machines/claw.h"
#include "core/progression/ledger.h"
#include "device/navigator.h"
#include "game_table.h"
#include "services/rng.h"

namespace clawtest {

inline const ClawRules& rules() {
  static const ClawRules loaded = *ClawRules::load().value;
  return loaded;
}

/// A seed whose first draw is below `below` (the grab holds wherever the
/// claw lands) or, with `held` false, at or above `from` (it slips anywhere).
inline uint64_t seed_where(bool held) {
  const double edge = std::min(rules().edge_p, rules().centre_p);
  const double centre = std::max(rules().edge_p, rules().centre_p);
  for (uint64_t seed = 1;; ++seed) {
    Rng rng(seed);
    const double draw = rng.randf();
    if (held ? draw < edge : draw >= centre) return seed;
  }
}

struct Table : gametest::GameTable {
  explicit Table(std::vector<std::string> args = {}) : GameTable("Claw", std::move(args)) {}

  /// Opens the screen with the prizes laid out from `seed`, so that the
  /// test's twin knows where each prize lies.
  void open_seeded(uint64_t seed) {
    s().rng.seed(seed);
    Rng copy(seed);
    twin.emplace(rules(), copy);
    open();
    _built_at = h->tree().frames() - 1;
  }
  /// Frames of the sweep since the frame that built the screen (a tap that
  /// waits for its guard lets the claw sweep on meanwhile).
  int frames() const { return static_cast<int>(h->tree().frames() - _built_at); }
  /// Waits until the claw is over the centre of the first slot holding
  /// `value` (on its way right), then taps DROP with the generator seeded.
  void drop_on(int64_t value, uint64_t seed) {
    ASSERT_TRUE(twin);
    const auto& layout = twin->layout();
    const auto at = std::find(layout.begin(), layout.end(), value);
    ASSERT_NE(at, layout.end()) << "no prize worth " << value;
    const double x = twin->slot_centre(at - layout.begin());
    const double sweep = 1.0 / twin->speed();
    double when = x / (2.0 * twin->speed());  // on the way right
    // Not before DROP takes taps: a new screen waits a moment.
    const double ready = frames() + Navigator::TAP_WAIT_SECS * 60 + 1;
    while (when * 60 < ready) when += sweep;
    const int target = static_cast<int>(std::lround(when * 60));
    h->advance((target - frames()) / 60.0);
    drop(seed);
  }
  /// Taps DROP with the generator seeded.
  void drop(uint64_t seed) {
    s().rng.seed(seed);
    ASSERT_TRUE(tap("DROP"));
  }

  /// The amounts drawn on the prizes, from the left, as the player sees them.
  std::vector<std::string> prize_figures() const {
    std::vector<std::string> out;
    Node* machine = h->find("ClawMachine");
    if (!machine) return out;
    h->tree().layout();
    const Rect r = machine->global_rect();
    std::vector<std::pair<float, std::string>> found;
    for (const DrawCmd& c : h->app().canvas().commands()) {
      if (c.kind != DrawKind::text || c.points.empty() || c.text.empty()) continue;
      const Vec2 p = c.points[0];
      if (p.x < r.x || p.x > r.right() || p.y < r.y || p.y > r.bottom()) continue;
      if (!std::all_of(c.text.begin(), c.text.end(), [](char ch) { return std::isdigit(ch); }))
        continue;
      found.emplace_back(p.x, c.text);
    }
    std::sort(found.begin(), found.end());
    for (auto& [x, text] : found) out.push_back(text);
    return out;
  }

  LedgerEntry ledger() { return Ledger::entry(s().save, "claw"); }

  std::optional<Claw> twin;

 private:
  uint64_t _built_at = 0;
};

}  // namespace clawtest

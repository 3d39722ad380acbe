// Cached layers change what a frame costs, never what it shows: each game
// screen, caught in the middle of what it animates, pictured with its layers
// kept as pictures and then drawn afresh, at a desktop window's size and at a
// phone's. A layer placed wrong, turned the wrong way, left stale or drawn
// with darkened edges shows as pixels that differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/machines/dozer.h"
#include "game_table.h"
#include "games/common/game_screen.h"
#include "platform/renderer.h"

namespace {

struct Difference {
  double mean = 0;    // levels of 255, over every channel of every pixel
  double beyond = 0;  // share of pixels with a channel more than 8 levels off
  int largest = 0;
};

// The picture as the eye takes it in at a pixel's distance: each channel
// averaged over the pixel and its eight neighbours. A turned or snapped
// picture falls a fraction of a pixel differently at its edges; a layer
// placed wrong, stale or darkened differs over whole shapes.
std::vector<int> seen(const std::vector<uint32_t>& px, int w, int h) {
  std::vector<int> out(px.size() * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 3; ++c) {
        int sum = 0, n = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int xx = x + dx, yy = y + dy;
            if (xx < 0 || yy < 0 || xx >= w || yy >= h) continue;
            sum += static_cast<int>((px[static_cast<size_t>(yy * w + xx)] >> (8 * c)) & 255);
            ++n;
          }
        out[static_cast<size_t>((y * w + x) * 3 + c)] = sum / n;
      }
  return out;
}

Difference compare(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int w) {
  if (a.size() != b.size() || a.empty() || w <= 0) return {255, 1, 255};
  const int h = static_cast<int>(a.size()) / w;
  const std::vector<int> sa = seen(a, w, h), sb = seen(b, w, h);
  Difference d;
  size_t beyond = 0;
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    int worst = 0;
    for (size_t c = 0; c < 3; ++c) {
      const int diff = std::abs(sa[i * 3 + c] - sb[i * 3 + c]);
      sum += diff;
      worst = std::max(worst, diff);
    }
    if (worst > 8) ++beyond;
    d.largest = std::max(d.largest, worst);
  }
  d.mean = sum / (3.0 * static_cast<double>(a.size()));
  d.beyond = static_cast<double>(beyond) / static_cast<double>(a.size());
  return d;
}

// A full shelf of the coin pusher, in rows in front of the pusher's reach.
void full_shelf(gametest::GameTable& t) {
  auto rules = DozerRules::load();
  ASSERT_TRUE(rules.ok());
  Record tokens = Record::array();
  for (int64_t i = 0; i < rules.value->cap; ++i) {
    const double x = 14 + static_cast<double>(i % 8) * 10.5;
    const double y = 38 + static_cast<double>(i / 8) * 5.5;
    tokens.push_back(Record::array({x, y, 1 + i % 3, i % 11 == 0 ? 1 : 0}));
  }
  t.s().save.data["dozer"] = {{"t", 0}, {"c", tokens}, {"bet", 5}};
}

struct Scene {
  const char* what;
  std::string scene;
  std::vector<std::string> args;
  std::function<void(gametest::GameTable&)> before_open = nullptr;
  /// What is played once the screen is open, then how long it runs.
  std::function<void(gametest::GameTable&)> play = nullptr;
  double run_secs = 0.5;
};

TEST(CachedLayers, EveryGameScreenLooksTheSameWithAndWithoutThem) {
  const auto tap_spin = [](gametest::GameTable& t) {
    t.h->advance(GameScreen::TAP_GUARD);
    ASSERT_TRUE(t.h->tap(t.h->find("Spin")));
  };
  const std::vector<Scene> scenes = {
      {"the wheel at rest", "Wheel", {}},
      {"the wheel turning", "Wheel", {}, nullptr, tap_spin, 1.3},
      {"the coin pusher with a full shelf", "Dozer", {}, full_shelf, nullptr, 0.7},
      {"blackjack dealing", "Blackjack", {"--deal"}, nullptr, nullptr, 0.2},
      {"poker dealing", "Poker", {"--sit"}, nullptr, nullptr, 0.2},
      {"the slots spinning", "Slots", {}, nullptr, tap_spin, 0.5},
      {"dice", "Dice", {"--roll"}, nullptr, nullptr, 0.4},
      {"the claw", "Claw", {}, nullptr, nullptr, 0.8},
      {"salvage", "Salvage", {"--tier=1"}, nullptr, nullptr, 0.8},
  };
  for (const int width : {540, 1080}) {
    for (const Scene& c : scenes) {
      SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(width));
      gametest::GameTable t(c.scene, c.args, width);
      t.effects(true);
      t.balance(100000);
      if (c.before_open) c.before_open(t);
      t.open();
      if (c.play) c.play(t);
      App& app = t.h->app();
      ASSERT_TRUE(app.renderer().keeps_layers()) << "this renderer keeps no layers to test";
      app.set_layers(true);
      // The layers made half way, then kept while the screen plays on: what
      // changed in them in the meantime must be drawn again.
      t.h->advance(c.run_secs / 2);
      app.picture();
      t.h->advance(c.run_secs / 2);
      app.picture();
      const std::vector<uint32_t> kept = app.picture();  // and reused
      app.set_layers(false);
      const std::vector<uint32_t> fresh = app.picture();
      app.set_layers(true);
      ASSERT_FALSE(kept.empty());
      const Difference d = compare(kept, fresh, static_cast<int>(app.window().pixel_size().x));
      // A turned picture is sampled again, and a sprite lands on the nearest
      // pixel: their edges fall up to a pixel apart (about 1.3 levels on
      // average and 5 % of the pixels past 8 levels for the turning wheel and
      // the full shelf). A stale, misplaced or darkened layer differs over
      // whole shapes, far beyond that.
      EXPECT_LT(d.mean, 2.0) << "largest " << d.largest << ", beyond 8 levels " << d.beyond;
      EXPECT_LT(d.beyond, 0.08) << "mean " << d.mean << ", largest " << d.largest;
    }
  }
}

}  // namespace

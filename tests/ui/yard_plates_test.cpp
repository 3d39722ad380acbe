// The yard's plates and figures for players at different points of the game.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/progression/daily.h"
#include "core/progression/goals.h"
#include "core/progression/workshop.h"
#include "ui/goal_track.h"
#include "yard_world.h"

using namespace yard_world;

namespace {

struct Player {
  int64_t glomb;
  int64_t best;
  bool box_used = false;
  std::vector<int64_t> rooms = {};
};

// A run with the player put in place and the yard opened.
struct Visit {
  explicit Visit(const Player& p) {
    EXPECT_TRUE(h.ok()) << h.error();
    Services& s = h.services();
    s.save.data["glomb"] = p.glomb;
    s.save.data["best"] = p.best;
    for (int64_t at : p.rooms) Workshop::state(s)["rooms"].push_back(at);
    if (p.box_used) Daily::use_box(s, Goals::today(s, s.clock.local_date()));
    EXPECT_TRUE(h.open("Yard"));
  }
  std::string line() {
    auto* l = dynamic_cast<Label*>(h.find("NextDoor"));
    return l ? l->text : "";
  }

  TempFolder folder;
  Harness h{folder.path()};
};

TEST(YardPlates, FreshPlayerSeesTheFreeBoxTheFirstDoorsAndEveryLockedRowWithItsPrice) {
  Visit v({1000, 1000});
  Harness& h = v.h;
  const std::vector<std::string> texts = plate_texts(h);
  ASSERT_EQ(texts.size(), 1u + 3u + 15u);
  EXPECT_EQ(texts[0], "FREE BOX   ·   one a day, on the house   ·   free");
  EXPECT_EQ(texts[1], "BLACKJACK   ·   THE PIT   ·   10–100");
  EXPECT_EQ(texts[2], "SLOTS   ·   RUST BUCKET   ·   bet 5–25");
  EXPECT_EQ(texts[3], "WHEEL   ·   HUBCAP WHEEL   ·   bet 5–25");
  EXPECT_EQ(texts[4], "DICE   ·   OIL DRUM   ·   needs 2500\nor buy 1500");
  EXPECT_EQ(texts[7], "POKER   ·   BACK LOT   ·   needs 10000\nor buy 6000");
  // The last row is not for sale: it only says what it needs.
  EXPECT_EQ(texts.back(), "SLOTS   ·   GOLD SCRAP   ·   needs 1000000");

  const auto list = plates(h);
  EXPECT_EQ(list[0]->name, "FreeBox");
  for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i]->disabled, i >= 4) << texts[i];
  EXPECT_EQ(part(list[1], "Glyph"), "21");
  EXPECT_EQ(part(list[4], "Glyph"), "");  // a padlock instead
  EXPECT_NE(list[4]->find("Padlock"), nullptr);
  EXPECT_EQ(part(list[4], "Stakes"), "needs 2500\nor buy 1500");
  EXPECT_EQ(h.find("Salvage"), nullptr);
  EXPECT_EQ(h.find("Resume"), nullptr);

  EXPECT_EQ(v.line(), "best 1000   ·   next door at 2500");
  auto* track = dynamic_cast<GoalTrack*>(h.find("GoalTrack"));
  ASSERT_NE(track, nullptr);
  h.tree().layout();
  const Node* bar = h.find("GoalBar");
  ASSERT_NE(bar, nullptr);
  EXPECT_NEAR(bar->size().x / track->size().x, 0.4f, 1e-4f);
  EXPECT_FLOAT_EQ(track->size().x, 1080 - 2 * 60);
}

TEST(YardPlates, SalvageForABrokePlayerAndTheFreeBoxOnlyWhileTodaysIsUnclaimed) {
  struct Case {
    const char* what;
    Player player;
    bool salvage;
    bool free_box;
  };
  // The cheapest open door costs 5.
  const Case cases[] = {
      {"broke, box unclaimed", {4, 1000}, true, false},
      {"broke, box used", {4, 1000, true}, true, false},
      {"just covers a bet, box unclaimed", {5, 1000}, false, true},
      {"can play, box used", {1000, 1000, true}, false, false},
  };
  for (const Case& c : cases) {
    Visit v(c.player);
    const auto texts = plate_texts(v.h);
    ASSERT_FALSE(texts.empty()) << c.what;
    EXPECT_EQ(texts[0] == "SALVAGE   ·   you're broke, crack a box   ·   ", c.salvage) << c.what;
    EXPECT_EQ(v.h.find("FreeBox") != nullptr, c.free_box) << c.what;
    // The doors stay listed either way.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "BLACKJACK   ·   THE PIT   ·   10–100"), 1)
        << c.what;
  }
}

TEST(YardPlates, EveryRowOpenSaysSoAndDrawsNoTrack) {
  Visit v({2'000'000, 2'000'000});
  EXPECT_EQ(v.line(), "best 2000000   ·   every door is open");
  EXPECT_EQ(v.h.find("GoalTrack"), nullptr);
  EXPECT_EQ(v.h.find("GoalBar"), nullptr);
  const auto list = plates(v.h);
  EXPECT_EQ(list.size(), 1u + 18u);  // the free box and every door
  EXPECT_TRUE(std::none_of(list.begin(), list.end(), [](Button* b) { return b->disabled; }));
  EXPECT_EQ(list.back()->text, "SLOTS   ·   GOLD SCRAP   ·   bet 500–2500");
}

TEST(YardPlates, ABoughtRoomOpensItsRowAndTheGoalMovesToTheNextClosedOne) {
  Visit v({1200, 1200, false, {2500}});
  const auto texts = plate_texts(v.h);
  ASSERT_GE(texts.size(), 8u);
  EXPECT_EQ(texts[4], "DICE   ·   OIL DRUM   ·   bet 10–50");
  EXPECT_EQ(texts[7], "POKER   ·   BACK LOT   ·   needs 10000\nor buy 6000");
  EXPECT_EQ(v.line(), "best 1200   ·   next door at 10000");
  v.h.tree().layout();
  EXPECT_NEAR(v.h.find("GoalBar")->size().x / v.h.find("GoalTrack")->size().x, 0.12f, 1e-4f);
}

TEST(YardPlates, TheListRunsFromUnderTheFiguresToTheBarAndScrolls) {
  Visit v({1000, 1000});
  auto* list = dynamic_cast<Scroll*>(v.h.find("Plates"));
  ASSERT_NE(list, nullptr);
  v.h.tree().layout();
  EXPECT_FLOAT_EQ(list->global_rect().y, v.h.find("Yard")->global_rect().y + 400);
  EXPECT_FLOAT_EQ(list->global_rect().bottom(), v.h.find("Bar")->global_rect().y);
  ASSERT_GT(list->max_offset(), 0);  // nineteen plates do not fit
  Node* last = plates(v.h).back();
  EXPECT_GT(last->global_rect().bottom(), list->global_rect().bottom());
  list->scroll_to(list->max_offset());
  v.h.tree().layout();
  // Scrolled to the end, the lowest plate stands one gap above the bar.
  EXPECT_NEAR(last->global_rect().bottom(), list->global_rect().bottom() - Art::GAP, 0.5f);
}

}  // namespace

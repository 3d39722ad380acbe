// The goals overlay driven through the harness: the order of the rows, their
// texts, claiming one goal or all of them, and closing.
#include <gtest/gtest.h>

#include "app/shell/harness.h"
#include "core/progression/goals.h"
#include "core/progression/yard_income.h"
#include "kit/scroll.h"
#include "testing/probe.h"
#include "testing/temp_folder.h"
#include "ui/overlay.h"

namespace {

class GoalsScreenTest : public ::testing::Test {
 protected:
  /// Starts the app, notes `events` for today, then opens the goals.
  void open(const std::vector<std::pair<std::string, int64_t>>& events,
            const std::function<void(Services&)>& setup = nullptr) {
    h.reset();  // one app at a time
    HarnessOptions options;
    options.clock.local_date = [this] { return date; };
    h = std::make_unique<Harness>(folder.path(), options);
    ASSERT_TRUE(h->ok()) << h->error();
    Services& s = h->services();
    s.bank.reset(1000);
    for (const auto& [event, n] : events) Goals::note(s, date, event, n);
    if (setup) setup(s);
    ASSERT_TRUE(h->open("GoalsScreen"));
    h->advance(0.1);
  }

  std::vector<std::string> order() const {
    auto* list = dynamic_cast<Scroll*>(h->find("List"));
    return list ? probe::child_names(&list->content()) : std::vector<std::string>{};
  }
  /// Where the row of goal `id` stands in the list (-1 when absent).
  int place(const std::string& id) const {
    const auto names = order();
    const auto it = std::find(names.begin(), names.end(), "Goal_" + id);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
  }
  std::string row_text(const std::string& id, std::string_view part) const {
    return probe::text(h->find("Goal_" + id), part);
  }
  std::string note() const { return probe::text(h->find("GoalsScreen"), "Note"); }

  /// The device's date that the game reads.
  std::string date = "2024-05-10";
  TempFolder folder;
  std::unique_ptr<Harness> h;
};

TEST_F(GoalsScreenTest, RowsGoReadyThenOpenThenClaimed) {
  open({{"bj_natural", 1}, {"claw_win", 1}, {"play", 3}}, [this](Services& s) {
    ASSERT_TRUE(Goals::claim(s, date, "claw_win"));
    // A daily goal claimed on an earlier day is open again today, at 0.
    Goals::state(s)["daily_bj_win"] = Record{{"p", 5}, {"claimed", true}, {"day", "2001-01-01"}};
  });
  const auto names = order();
  ASSERT_EQ(names.size(), Goals::config().size());
  EXPECT_EQ(names.front(), "Goal_bj_natural");
  EXPECT_EQ(names.back(), "Goal_claw_win");
  EXPECT_NE(std::find(h->console().begin(), h->console().end(), "READY goals"), h->console().end());

  struct Case {
    std::string id;
    std::string progress;
    std::string reward;
    bool enabled;
    float opacity;
  };
  const std::vector<Case> cases = {
      {"bj_natural", "1 / 1", "+150", true, 1.0f},
      {"daily_play", "daily   3 / 20", "+150", false, 0.8f},
      {"play_500", "3 / 500", "+1500", false, 0.8f},
      {"daily_bj_win", "daily   0 / 5", "+120", false, 0.8f},
      {"bj_streak", "0 / 4", "+400\n+yard", false, 0.8f},
      {"claw_win", "CLAIMED", "+200", false, 0.4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Node* row = h->find("Goal_" + c.id);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row_text(c.id, "Detail"), c.progress);
    EXPECT_EQ(row_text(c.id, "Figure"), c.reward);
    EXPECT_EQ(probe::enabled(row), c.enabled);
    EXPECT_FLOAT_EQ(row->find("Content")->opacity, c.opacity);
  }
  EXPECT_EQ(note(), "1 ready to claim");
  EXPECT_EQ(probe::text(h->find("GoalsScreen"), "ClaimAll"), "CLAIM ALL   1");
}

TEST_F(GoalsScreenTest, NothingReadyMeansNoClaimAllAndEveryRowDisabled) {
  open({{"play", 1}});
  EXPECT_EQ(note(), "tap a finished goal to collect it");
  EXPECT_EQ(h->find("ClaimAll"), nullptr);
  for (const std::string& name : order()) EXPECT_FALSE(probe::enabled(h->find(name))) << name;
}

TEST_F(GoalsScreenTest, TappingAReadyRowClaimsItAndMovesItDown) {
  open({{"bj_natural", 1}});
  ASSERT_EQ(place("bj_natural"), 0);
  const int64_t pulses = h->vibrator().pulses();
  ASSERT_TRUE(h->tap(h->find("Goal_bj_natural")));
  EXPECT_EQ(h->services().bank.glomb(), 1150);
  EXPECT_EQ(h->vibrator().pulses(), pulses + 1);
  EXPECT_EQ(note(), "+150 glomb claimed");
  EXPECT_EQ(place("bj_natural"), static_cast<int>(order().size()) - 1);
  EXPECT_EQ(row_text("bj_natural", "Detail"), "CLAIMED");
  EXPECT_FALSE(probe::enabled(h->find("Goal_bj_natural")));
  EXPECT_EQ(h->find("ClaimAll"), nullptr);
}

TEST_F(GoalsScreenTest, ClaimingAGoalThatGivesYardLevelsSaysSo) {
  open({{"bj_win", 4}});
  ASSERT_TRUE(h->tap(h->find("Goal_bj_streak")));
  EXPECT_EQ(note(), "+400 glomb claimed   yard level up");
  EXPECT_EQ(YardIncome::level(h->services()), 2);
}

TEST_F(GoalsScreenTest, ClaimAllPaysEveryReadyGoalAndDimsTheirRows) {
  open({{"bj_natural", 1}, {"claw_win", 1}});
  EXPECT_EQ(note(), "2 ready to claim");
  ASSERT_TRUE(h->tap_text("CLAIM ALL   2"));
  EXPECT_EQ(note(), "+350 glomb claimed");
  EXPECT_EQ(h->services().bank.glomb(), 1350);
  EXPECT_EQ(h->find("ClaimAll"), nullptr);
  const int n = static_cast<int>(order().size());
  EXPECT_GE(place("bj_natural"), n - 2);
  EXPECT_GE(place("claw_win"), n - 2);
  for (const char* id : {"bj_natural", "claw_win"}) {
    EXPECT_EQ(row_text(id, "Detail"), "CLAIMED") << id;
    EXPECT_FLOAT_EQ(h->find(std::string("Goal_") + id)->find("Content")->opacity, 0.4f);
  }
  // The list now reaches down to BACK, the only button left.
  h->advance(0.05);
  const Node* list = h->find("List");
  const Node* back = h->find_text("BACK");
  ASSERT_NE(back, nullptr);
  EXPECT_LT(list->global_rect().y + list->global_rect().h, back->global_rect().y);
  EXPECT_GT(list->global_rect().y + list->global_rect().h, back->global_rect().y - 200);
}

TEST_F(GoalsScreenTest, BackButtonAndBackKeyClose) {
  for (const bool by_key : {false, true}) {
    SCOPED_TRACE(by_key ? "back key" : "BACK");
    open({});
    int closed = 0;
    Connection c =
        dynamic_cast<Overlay*>(h->find("GoalsScreen"))->closed().connect([&closed] { ++closed; });
    if (by_key) {
      h->back();
    } else {
      ASSERT_TRUE(h->tap_text("BACK"));
    }
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(h->find("GoalsScreen"), nullptr);
  }
}

TEST_F(GoalsScreenTest, ADailyGoalClaimedTodayIsOpenAgainOnTheNextDay) {
  open({{"salvage_open", 2}});
  ASSERT_TRUE(h->tap(h->find("Goal_daily_salvage")));
  EXPECT_EQ(row_text("daily_salvage", "Detail"), "daily   CLAIMED");
  h->back();
  date = "2024-05-11";
  ASSERT_TRUE(h->open("GoalsScreen"));
  EXPECT_EQ(row_text("daily_salvage", "Detail"), "daily   0 / 2");
  EXPECT_FALSE(probe::enabled(h->find("Goal_daily_salvage")));
}

}  // namespace

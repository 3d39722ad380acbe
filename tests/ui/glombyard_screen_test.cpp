// The glombyard overlay driven through the harness: the figures of the yard,
// the claim, the two-tap prestige that lays a fresh screen in its place, and closing.
#include <gtest/gtest.h>

#include "app/shell/harness.h"
#include "core/progression/workshop.h"
#include "core/progression/yard_income.h"
#include "testing/probe.h"
#include "testing/temp_folder.h"
#include "ui/glombyard_screen.h"

namespace {

constexpr int64_t HOUR = 3600;

class GlombyardTest : public ::testing::Test {
 protected:
  /// Starts the app, sets the yard to `level` and `stars` with `waited`
  /// seconds since the last claim, then opens the glombyard.
  void open(int64_t level, int64_t stars, int64_t waited) {
    h.reset();
    HarnessOptions options;
    options.clock.unix_seconds = [this] { return now; };
    h = std::make_unique<Harness>(folder.path(), options);
    ASSERT_TRUE(h->ok()) << h->error();
    Services& s = h->services();
    s.bank.reset(1000);
    Record& yard = YardIncome::state(s);
    yard["level"] = level;
    yard["stars"] = stars;
    yard["last"] = now - waited;
    ASSERT_TRUE(h->open("Glombyard"));
  }

  Node* screen() const { return h->find("Glombyard"); }
  std::string text(std::string_view name) const { return probe::text(screen(), name); }
  int64_t glombyards() const {
    int64_t n = 0;
    for (const std::string& name : probe::child_names(screen() ? screen()->parent() : nullptr))
      n += name == "Glombyard" ? 1 : 0;
    return n;
  }

  /// The time the game reads, in Unix seconds.
  int64_t now = 1'700'000'000;
  TempFolder folder;
  std::unique_ptr<Harness> h;
};

TEST_F(GlombyardTest, FiguresByLevelAndStars) {
  struct Case {
    const char* what;
    int64_t level, stars;
    std::string figures;
    bool prestige;
  };
  const std::vector<Case> cases = {
      {"below the top", 3, 0,
       "pays 75 glomb an hour\nholds 8 hours: 600 glomb\n\n"
       "next level pays 100 an hour\nfinish goals or buy it in the workshop",
       false},
      {"top, first star to earn", 10, 0,
       "pays 250 glomb an hour\nholds 8 hours: 2000 glomb\n\n"
       "top level. glomb the yard: back to level 1,\nbut it pays 125% for good",
       true},
      {"top again after one prestige", 10, 1,
       "pays 313 glomb an hour\nholds 8 hours: 2504 glomb\n\n"
       "top level. glomb the yard: back to level 1,\nbut it pays 150% for good"
       "\n\nSTARS 1   ·   pays 125% for good",
       true},
      {"top with every star earned", 10, 4,
       "pays 500 glomb an hour\nholds 8 hours: 4000 glomb\n\ntop level"
       "\n\nSTARS 4   ·   pays 200% for good",
       false},
      {"level 1 after a prestige", 1, 1,
       "pays 31 glomb an hour\nholds 8 hours: 248 glomb\n\n"
       "next level pays 63 an hour\nfinish goals or buy it in the workshop"
       "\n\nSTARS 1   ·   pays 125% for good",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open(c.level, c.stars, 0);
    EXPECT_EQ(text("Level"), "LEVEL " + std::to_string(c.level));
    EXPECT_EQ(text("Figures"), c.figures);
    EXPECT_EQ(h->find("Prestige") != nullptr, c.prestige);
  }
  EXPECT_NE(std::find(h->console().begin(), h->console().end(), "READY glombyard"),
            h->console().end());
}

TEST_F(GlombyardTest, NothingWaitingRightAfterAClaim) {
  open(1, 0, 0);
  EXPECT_EQ(text("Waiting"), "nothing waiting yet");
  EXPECT_EQ(text("Claim"), "CLAIM");
  EXPECT_FALSE(probe::enabled(h->find("Claim")));
}

TEST_F(GlombyardTest, ClaimPaysAndDisablesTheButton) {
  open(1, 0, 2 * HOUR);
  EXPECT_EQ(text("Waiting"), "50 glomb waiting");
  EXPECT_EQ(text("Claim"), "CLAIM +50");
  // The figures are those of the opening; the claim pays what waits at the tap.
  now += HOUR;
  h->advance(0.5);
  EXPECT_EQ(text("Claim"), "CLAIM +50");
  const int64_t pulses = h->vibrator().pulses();
  ASSERT_TRUE(h->tap(h->find("Claim")));
  EXPECT_EQ(h->services().bank.glomb(), 1075);
  EXPECT_EQ(text("Waiting"), "+75 glomb claimed");
  EXPECT_EQ(text("Claim"), "CLAIM");
  EXPECT_FALSE(probe::enabled(h->find("Claim")));
  EXPECT_EQ(h->vibrator().pulses(), pulses + 1);
  EXPECT_EQ(h->vibrator().last_ms(), 60);
}

TEST_F(GlombyardTest, PrestigeArmsOnTheFirstTapAndLaysAFreshScreenOnTheSecond) {
  open(10, 0, HOUR);
  Node* first = screen();
  Node* parent = first->parent();
  int closed = 0;
  Connection c = dynamic_cast<Overlay*>(first)->closed().connect([&closed] { ++closed; });

  const int64_t pulses = h->vibrator().pulses();
  ASSERT_TRUE(h->tap(h->find("Prestige")));
  EXPECT_EQ(text("Prestige"), Glombyard::ARMED);
  EXPECT_EQ(h->vibrator().last_ms(), 10);
  EXPECT_EQ(YardIncome::level(h->services()), 10);
  EXPECT_EQ(YardIncome::stars(h->services()), 0);
  // The armed text has no time limit: it waits for the second tap.
  h->advance(10);
  EXPECT_EQ(text("Prestige"), Glombyard::ARMED);

  ASSERT_TRUE(h->tap_text(Glombyard::ARMED));
  EXPECT_EQ(h->vibrator().pulses(), pulses + 2);
  EXPECT_EQ(h->vibrator().last_ms(), 60);
  // The hour waiting was paid at the old rate before the level dropped.
  EXPECT_EQ(h->services().bank.glomb(), 1250);
  EXPECT_EQ(YardIncome::stars(h->services()), 1);
  h->advance(0.05);
  EXPECT_FALSE(h->tree().alive(first));
  ASSERT_NE(screen(), nullptr);
  EXPECT_EQ(screen()->parent(), parent);
  EXPECT_EQ(glombyards(), 1);
  EXPECT_EQ(text("Level"), "LEVEL 1");
  EXPECT_NE(text("Figures").find("STARS 1   ·   pays 125% for good"), std::string::npos);
  EXPECT_EQ(h->find("Prestige"), nullptr);
  EXPECT_EQ(text("Waiting"), "nothing waiting yet");
  EXPECT_EQ(closed, 0);  // replaced, not closed

  // Whoever listened to the first screen hears the fresh one close.
  h->back();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(screen(), nullptr);
}

TEST_F(GlombyardTest, ClosingForgetsTheArmedPrestige) {
  open(10, 0, 0);
  ASSERT_TRUE(h->tap(h->find("Prestige")));
  h->back();
  EXPECT_EQ(screen(), nullptr);
  ASSERT_TRUE(h->open("Glombyard"));
  EXPECT_EQ(text("Prestige"), "GLOMB THE YARD");
  EXPECT_EQ(YardIncome::stars(h->services()), 0);
}

TEST_F(GlombyardTest, PrestigeThatIsNoLongerAllowedChangesNothing) {
  open(10, 0, 0);
  ASSERT_TRUE(h->tap(h->find("Prestige")));
  // The yard drops below the top behind the screen's back.
  YardIncome::state(h->services())["level"] = 9;
  Node* first = screen();
  ASSERT_TRUE(h->tap_text(Glombyard::ARMED));
  h->advance(0.05);
  EXPECT_EQ(screen(), first);
  EXPECT_EQ(YardIncome::stars(h->services()), 0);
  EXPECT_EQ(text("Prestige"), Glombyard::ARMED);
}

TEST_F(GlombyardTest, BackButtonAndBackKeyClose) {
  for (const bool by_key : {false, true}) {
    SCOPED_TRACE(by_key ? "back key" : "BACK");
    open(1, 0, 0);
    int closed = 0;
    Connection c = dynamic_cast<Overlay*>(screen())->closed().connect([&closed] { ++closed; });
    if (by_key) {
      h->back();
    } else {
      ASSERT_TRUE(h->tap_text("BACK"));
    }
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(screen(), nullptr);
  }
}

}  // namespace

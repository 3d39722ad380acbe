// Salvage as the player meets it: the tier list, a box cracked or sealed,
// the daily free box spent once and on the day of the visit, the lockpick,
// the goal for a clean first box, and a payout that survives a kill.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "kit/input_event.h"
#include "services/data_files.h"

#include "games/common/pause_menu.h"
#include "salvage_table.h"

namespace {

using salvagetest::Table;

// The day's progress of the goal `id`.
int64_t goal(Table& t, std::string_view id) {
  for (const GoalRow& row : Goals::config()) {
    if (row.id == id) return Goals::progress(Goals::state(t.s()), row, t.today());
  }
  ADD_FAILURE() << "no goal " << id;
  return -1;
}

// The game's data folder with salvage.json swapped for `tiers`; every other
// file is a link to the real one.
class OwnSalvage {
 public:
  explicit OwnSalvage(const std::string& tiers) : _real(data_files::folder()) {
    for (const auto& entry : std::filesystem::directory_iterator(_real)) {
      if (entry.path().filename() == "salvage.json") continue;
      std::filesystem::create_symlink(entry.path(), _data.path() / entry.path().filename());
    }
    _data.write("salvage.json", tiers);
    data_files::set_folder(_data.path());
  }
  ~OwnSalvage() { data_files::set_folder(_real); }

 private:
  TempFolder _data;
  std::filesystem::path _real;
};

// Buttons that appear where another just stood take taps only after a moment.
bool tap_later(Table& t, std::string_view text) {
  t.h->advance(0.4);
  return t.tap(text);
}

TEST(SalvageScreen, AnOpenedBoxPaysItsTierIntoTheBankAndTheLedgerAndSurvivesAKill) {
  Table t;
  t.balance(3);
  t.open();
  EXPECT_EQ(t.text("Title"), "SALVAGE");
  EXPECT_EQ(t.text("Message"), "crack a lockbox for a stake.\nmiss once and it seals.");
  for (const char* tier :
       {"TIN BOX  3 clicks  pays 50", "LOCKBOX  5 clicks  pays 150", "SAFE  8 clicks  pays 500"})
    EXPECT_NE(t.button(tier), nullptr) << tier;

  t.start(0);
  EXPECT_EQ(t.text("Title"), "TIN BOX");
  EXPECT_EQ(t.button("TIN BOX"), nullptr) << "the list makes way for TAP";
  t.hit();
  EXPECT_EQ(t.text("Message"), "1 / 3");
  t.open_box();
  EXPECT_EQ(t.text("Message"), "OPEN   +50");
  EXPECT_EQ(t.s().bank.glomb(), 53);
  EXPECT_EQ(t.button("TAP"), nullptr);
  EXPECT_EQ(t.button("TRY AGAIN"), nullptr) << "an opened box ends the visit";
  ASSERT_NE(t.button("BACK TO THE YARD"), nullptr);

  t.restart();
  EXPECT_EQ(t.s().bank.glomb(), 53);
  const LedgerEntry entry = Ledger::entry(t.s().save, "salvage");
  EXPECT_EQ(entry.hands, 1);
  EXPECT_EQ(entry.in, 0);
  EXPECT_EQ(entry.out, 50);
  EXPECT_EQ(goal(t, "daily_salvage"), 1);
}

TEST(SalvageScreen, TheFreeBoxIsSpentWhenATierIsPickedAndASealOffersOnlyTheWayBack) {
  Table t;
  t.open_free();
  EXPECT_EQ(t.text("Title"), "FREE BOX");
  EXPECT_EQ(t.text("Message"), "one free box today. pick it, crack it.\nmiss once and it seals.");
  EXPECT_TRUE(t.box_ready());

  t.start(0);
  EXPECT_FALSE(t.box_ready());
  EXPECT_EQ(t.disk()["daily"]["box"], t.today()) << "used from the moment it starts";
  t.miss();
  EXPECT_EQ(t.text("Message"), "SEALED");
  EXPECT_EQ(t.button("TRY AGAIN"), nullptr);
  EXPECT_EQ(t.button("PICK A BOX"), nullptr);
  ASSERT_TRUE(tap_later(t, "BACK TO THE YARD"));
  t.h->advance(0.1);
  EXPECT_EQ(t.current(), "Yard");
  EXPECT_EQ(t.h->find("FreeBox"), nullptr) << "no second free box today";
}

TEST(SalvageScreen, LeavingTheFreeTierListByYardKeepsTodaysBox) {
  Table t;
  t.open_free();
  ASSERT_TRUE(tap_later(t, "YARD"));
  t.h->advance(0.1);
  EXPECT_EQ(t.current(), "Yard");
  EXPECT_TRUE(t.box_ready());
  EXPECT_NE(t.h->find("FreeBox"), nullptr);
}

TEST(SalvageScreen, AStaleFreeTagGivesTheOrdinaryScreenWithTryAgain) {
  Table t;
  Daily::use_box(t.s(), t.today());
  t.open_free();
  EXPECT_EQ(t.text("Title"), "SALVAGE");
  t.start(0);
  t.miss();
  ASSERT_NE(t.button("PICK A BOX"), nullptr);
  ASSERT_TRUE(tap_later(t, "TRY AGAIN"));
  EXPECT_EQ(t.text("Title"), "TIN BOX");
  EXPECT_EQ(t.text("Message"), "");
  EXPECT_NE(t.button("TAP"), nullptr);
}

TEST(SalvageScreen, AFreeBoxStartedAfterMidnightSpendsTheDayOfTheVisit) {
  Table t;
  t.s().clock.local_date = [] { return std::string("2027-03-14"); };
  t.open_free();
  t.s().clock.local_date = [] { return std::string("2027-03-15"); };
  t.start(0);
  EXPECT_EQ(Daily::state(t.s())["box"], "2027-03-14");
  EXPECT_TRUE(Daily::box_ready(t.s(), "2027-03-15")) << "tomorrow's box is still there";
}

TEST(SalvageScreen, ALockpickForgivesOneMissAndTheToggleGoesOffWhenItIsUsed) {
  Table t;
  t.give_lockpicks(1);
  t.open();
  Button* toggle = t.button("LOCKPICK x1  OFF");
  ASSERT_NE(toggle, nullptr);
  EXPECT_EQ(toggle->name, "Lockpick");
  ASSERT_TRUE(tap_later(t, "LOCKPICK"));
  ASSERT_NE(t.button("LOCKPICK x1  ON"), nullptr);

  t.start(0);
  EXPECT_EQ(t.text("Title"), "TIN BOX   LOCKPICK");
  EXPECT_EQ(t.lockpicks(), 1) << "held until a miss needs it";
  t.hit();
  t.miss();
  EXPECT_EQ(t.text("Message"), "PICKED   1 / 3");
  EXPECT_EQ(t.text("Title"), "TIN BOX");
  EXPECT_EQ(t.lockpicks(), 0);
  EXPECT_NE(t.button("TAP"), nullptr) << "the box still runs";
  t.miss();
  EXPECT_EQ(t.text("Message"), "SEALED");

  ASSERT_TRUE(tap_later(t, "PICK A BOX"));
  toggle = t.button("LOCKPICK x0  OFF");
  ASSERT_NE(toggle, nullptr);
  EXPECT_TRUE(toggle->disabled);
}

TEST(SalvageScreen, ABoxOpenedWithoutAMissKeepsTheLockpick) {
  Table t;
  t.give_lockpicks(1);
  t.open();
  ASSERT_TRUE(tap_later(t, "LOCKPICK"));
  t.start(0);
  t.open_box();
  EXPECT_EQ(t.text("Message"), "OPEN   +50");
  EXPECT_EQ(t.lockpicks(), 1);
  EXPECT_EQ(t.text("Title"), "TIN BOX   LOCKPICK");
}

TEST(SalvageScreen, OnlyABoxOpenedBeforeAnySealOfTheVisitCountsAsAFirstTry) {
  Table t;
  t.open();
  t.start(0);
  t.miss();
  t.try_again();
  t.open_box();
  EXPECT_EQ(t.text("Message"), "OPEN   +50");
  EXPECT_EQ(goal(t, "salvage_clean"), 0) << "a box sealed earlier on this visit";
  EXPECT_EQ(goal(t, "daily_salvage"), 1);

  t.open();  // the screen built again: a new visit
  t.start(0, 3);
  t.open_box();
  EXPECT_EQ(goal(t, "salvage_clean"), 1);
}

TEST(SalvageScreen, OnlyTheSealedStampLiesAskewAndTheNextBoxLosesIt) {
  for (const bool effects : {true, false}) {
    SCOPED_TRACE(effects ? "effects on" : "effects off");
    Table t;
    t.effects(effects);
    t.open();
    t.start(0);
    t.miss();
    t.h->advance(0.5);
    const Node* sealed = t.h->find("Stamp");
    ASSERT_NE(sealed, nullptr);
    EXPECT_EQ(t.text("StampText"), "SEALED");
    EXPECT_NE(sealed->rotation, 0.0f) << "thumped on in a hurry";
    t.try_again();
    t.open_box();
    t.h->advance(0.5);
    const Node* paid = t.h->find("Stamp");
    ASSERT_NE(paid, nullptr);
    EXPECT_EQ(t.text("StampText"), "+50") << "the sealed box's stamp is gone";
    EXPECT_EQ(paid->rotation, 0.0f) << "the payout's stamp sits square";
  }
}

TEST(SalvageScreen, TheSecondTierStartsAtOnceWhenAskedForAndOnlyWhenThereIsOne) {
  {
    Table t({"--tier=1"});
    t.open_free();
    EXPECT_EQ(t.text("Title"), "LOCKBOX");
    EXPECT_NE(t.button("TAP"), nullptr);
    EXPECT_FALSE(t.box_ready()) << "the free visit's box is the one started";
  }
  // A data file with a single tier has no second one to start: the list shows.
  const OwnSalvage one_tier(R"({"tiers": [{"name": "tin box", "clicks": 3, "pays": 50,
      "speed": 0.6, "speed_step": 0.15, "zone": 0.22}]})");
  Table t({"--tier=1"});
  t.open_free();
  EXPECT_EQ(t.text("Title"), "FREE BOX");
  EXPECT_NE(t.button("TIN BOX  3 clicks  pays 50"), nullptr);
  EXPECT_EQ(t.button("TAP"), nullptr);
  EXPECT_TRUE(t.box_ready());
}

TEST(SalvageScreen, ThePauseMenuHoldsTheNeedleStill) {
  Table t;
  t.open();
  t.start(0);
  t.h->advance(0.2);
  t.frames += 12;
  auto* menu = dynamic_cast<PauseMenu*>(t.h->find("PauseMenu"));
  ASSERT_NE(menu, nullptr);
  // Paused for a time that would carry a running needle well away: the
  // taps after it still land where the frames before it left the needle.
  t.h->app_paused();
  t.h->advance(0.77);
  t.h->back();
  t.frames += 1;  // the frame that closes the menu runs on
  ASSERT_FALSE(menu->is_open());
  t.open_box();
  EXPECT_EQ(t.text("Message"), "OPEN   +50");
}

}  // namespace

namespace {

// The yard's other plate for the free game, when the player is broke, is no
// gift, even after a gift visit that was left without a box.
TEST(SalvageScreen, OnlyTheYardsGiftPlateOpensTheFreeBox) {
  Table t;
  ASSERT_TRUE(t.h->open("Yard"));
  ASSERT_TRUE(t.h->tap(t.h->find("FreeBox")));
  t.h->advance(0.3);
  ASSERT_EQ(t.text("Title"), "FREE BOX");
  t.balance(0);
  ASSERT_TRUE(t.h->open("Yard"));
  ASSERT_TRUE(t.h->tap(t.h->find("Salvage")));
  t.h->advance(0.3);
  ASSERT_EQ(t.current(), "Salvage");
  EXPECT_NE(t.text("Title"), "FREE BOX");
  EXPECT_TRUE(t.box_ready()) << "the day's box waits for the gift plate";
}

TEST(SalvageScreen, TheYardsFreeBoxPlateOpensTheFreeVisit) {
  Table t;
  ASSERT_TRUE(t.h->open("Yard"));
  ASSERT_TRUE(t.h->tap(t.h->find("FreeBox")));
  t.h->advance(0.3);
  ASSERT_EQ(t.current(), "Salvage");
  EXPECT_EQ(t.text("Title"), "FREE BOX");
}

}  // namespace

namespace {

// Whether the twin's needle is at least `margin` inside (or outside) the zone.
bool needle_inside(const Salvage& box, int frame, bool inside, double margin) {
  const auto [start, end] = box.zone();
  const double p = box.needle(frame / 60.0);
  return inside ? p > start + margin && p < end - margin : p < start - margin || p > end + margin;
}

TEST(SalvageScreen, ATapCountsWhereTheNeedleWasAtTheTouchNotAtTheLift) {
  Table t;
  t.open();
  t.start(0);
  const Salvage& box = *t.twin;
  // A touch with the needle well inside the zone, lifted a tenth of a second
  // later when the needle is well past it.
  constexpr int LIFT = 6;
  int touch = 30;
  while (!(needle_inside(box, touch - 1, true, 0.02) && needle_inside(box, touch + 1, true, 0.02) &&
           needle_inside(box, touch + LIFT, false, 0.02))) {
    ASSERT_LT(++touch, 2000);
  }
  t.h->advance((touch - t.frames) / 60.0);
  t.h->tree().layout();
  const Rect tap = t.h->find("Tap")->global_rect();
  const Vec2 at{tap.x + tap.w / 2, tap.y + tap.h / 2};
  t.h->tree().push_input({InputEvent::Kind::press, at});
  t.h->advance(LIFT / 60.0);
  t.h->tree().push_input({InputEvent::Kind::release, at});
  t.h->advance(1 / 60.0);
  EXPECT_EQ(t.text("Message"), "1 / 3");
}

}  // namespace

TEST(SalvageScreen, AFirstTapAFifthOfASecondIntoABoxCounts) {
  // A box whose needle is well inside its zone around 0.2 s: the first
  // touch of a quick player, which no wait of the tier button before it may eat.
  constexpr int TOUCH = 12;
  uint64_t seed = 1;
  for (;; ++seed) {
    ASSERT_LT(seed, 500u) << "no box with its zone under the needle at 0.2 s";
    Rng rng(seed);
    const Salvage box(salvagetest::rules().tiers[0], rng);
    if (needle_inside(box, TOUCH - 2, true, 0.02) && needle_inside(box, TOUCH + 2, true, 0.02))
      break;
  }
  Table t;
  t.open();
  t.start(0, seed);
  t.h->advance((TOUCH - 1 - t.frames) / 60.0);
  t.h->tree().layout();
  Node* tap = t.h->find("Tap");
  ASSERT_TRUE(tap);
  EXPECT_TRUE(tap->takes_taps()) << "TAP waits as if it were the button before it";
  const Rect r = tap->global_rect();
  const Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
  t.h->tree().push_input({InputEvent::Kind::press, at});
  t.h->advance(1 / 60.0);
  t.h->tree().push_input({InputEvent::Kind::release, at});
  t.h->advance(1 / 60.0);
  EXPECT_EQ(t.text("Message"), "1 / 3");
}

// The tap guard as a thumb meets it: a quick second tap (60 to 400 ms after
// the first) acts on nothing the first one did not mean, whatever lies under
// the finger by then, and a node says whether it takes taps while it waits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/button.h"
#include "kit/panel.h"
#include "kit/scene_tree.h"
#include "kit/scroll.h"
#include "testing/fixed_metrics.h"

namespace {

using Kind = InputEvent::Kind;

constexpr double WAIT = 0.5;
constexpr double FRAME = 1.0 / 60;
// The gaps of a thumb's quick double tap.
constexpr double QUICK_GAPS[] = {0.06, 0.08, 0.25, 0.4};

class TapGuardTest : public ::testing::Test {
 protected:
  TapGuardTest() {
    tree.set_size({1080, 1920});
    tree.set_tap_wait(WAIT);
  }

  Button& button(Node& parent, const std::string& name, Rect r) {
    Button& b = parent.add<Button>(name, name);
    b.set_rect(r);
    b.listen(b.pressed, [this, name] { taps.push_back(name); });
    return b;
  }
  /// Frames as the app runs them: input, time, layout, the guard's watch.
  void run(double secs) {
    for (double t = 0; t < secs - 1e-9; t += FRAME) {
      tree.route_input();
      tree.advance(FRAME);
      tree.free_queued();
      tree.layout();
      tree.watch_taps();
    }
  }
  /// A press and a release at `at`, delivered in the next frame.
  void tap(Vec2 at) {
    tree.push_input({Kind::press, at});
    tree.push_input({Kind::release, at});
    run(FRAME);
  }

  FixedMetrics metrics;
  SceneTree tree{metrics};
  std::vector<std::string> taps;
};

TEST_F(TapGuardTest, ANewButtonTakesNoTapUntilItHasShownForTheWaitAndSaysSo) {
  Button& below = button(tree.root(), "below", {0, 0, 1080, 1920});
  run(1);
  Button& ok = button(tree.root(), "ok", {100, 100, 200, 100});
  EXPECT_FALSE(ok.takes_taps()) << "not yet watched: it showed during this frame";
  run(FRAME);
  EXPECT_FALSE(ok.takes_taps());
  EXPECT_TRUE(ok.tap_guarded());
  EXPECT_TRUE(tree.busy()) << "the end of the wait changes what a tap does";
  tap({150, 150});
  EXPECT_TRUE(taps.empty()) << "the waiting button swallows the tap; nothing below gets it";
  run(WAIT);
  EXPECT_TRUE(ok.takes_taps());
  EXPECT_FALSE(tree.busy());
  tap({150, 150});
  EXPECT_EQ(taps, (std::vector<std::string>{"ok"}));

  // Hidden and shown again, or disabled and enabled again, it waits anew;
  // a disabled button is not "guarded", it simply takes no taps.
  ok.visible = false;
  run(1);
  ok.visible = true;
  run(FRAME);
  EXPECT_FALSE(ok.takes_taps());
  run(WAIT);
  ok.disabled = true;
  run(FRAME);
  EXPECT_FALSE(ok.takes_taps());
  EXPECT_FALSE(ok.tap_guarded());
  ok.disabled = false;
  run(FRAME);
  EXPECT_TRUE(ok.tap_guarded());
  EXPECT_TRUE(below.takes_taps()) << "the one below has waited long enough";
}

TEST_F(TapGuardTest, AQuickDoubleTapActsOnceAndADeliberateSecondTapActsAgain) {
  struct Case {
    TapGuard guard;
    double gap;
    size_t acts;
  };
  std::vector<Case> cases;
  for (double gap : QUICK_GAPS) {
    cases.push_back({TapGuard::full, gap, 1});
    cases.push_back({TapGuard::play, gap, 1});
    cases.push_back({TapGuard::after_tap, gap, 1});
    cases.push_back({TapGuard::on_show, gap, 2});  // chips: tap after tap adds up
    cases.push_back({TapGuard::none, gap, 2});
  }
  cases.push_back({TapGuard::full, 0.6, 2});
  cases.push_back({TapGuard::play, 0.6, 2});
  cases.push_back({TapGuard::after_tap, 0.6, 2});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "guard " << static_cast<int>(c.guard) << ", gap " << c.gap);
    taps.clear();
    Button& b = button(tree.root(), "b", {100, 100, 200, 100});
    b.tap_guard = c.guard;
    run(WAIT + FRAME);
    tap({150, 150});
    run(c.gap - FRAME);
    tap({150, 150});
    EXPECT_EQ(taps.size(), c.acts);
    b.queue_free();
    run(FRAME);
  }
}

TEST_F(TapGuardTest, TheSecondTapNeverLandsOnWhatTheFirstPutUnderTheFinger) {
  // A button that swaps itself for another in the same place (STAND for NEXT
  // HAND), with or without a fade's frames in between.
  for (double gap : QUICK_GAPS) {
    SCOPED_TRACE(gap);
    taps.clear();
    Button& first = button(tree.root(), "first", {100, 100, 200, 100});
    first.listen(first.pressed, [this, &first] {
      first.queue_free();
      button(tree.root(), "second", {50, 50, 400, 300});
    });
    run(WAIT + FRAME);
    tap({150, 150});
    run(gap - FRAME);
    tap({150, 150});
    EXPECT_EQ(taps, (std::vector<std::string>{"first"}));
    Node* second = tree.root().find("second");
    ASSERT_NE(second, nullptr);
    run(WAIT);
    tap({150, 150});
    EXPECT_EQ(taps, (std::vector<std::string>{"first", "second"})) << "a deliberate tap acts";
    second->queue_free();
    run(FRAME);
  }
}

TEST_F(TapGuardTest, AButtonRebuiltInTheSamePlaceKeepsItsWaitAndAChangedOneWaitsAnew) {
  // A screen that rebuilds its row every 0.3 s: the same button to the finger.
  Button* b = &button(tree.root(), "next", {100, 100, 200, 100});
  for (int i = 0; i < 3; ++i) {
    run(0.3);
    b->queue_free();
    b = &button(tree.root(), "next", {100, 100, 200, 100});
    run(FRAME);
  }
  EXPECT_TRUE(b->takes_taps()) << "shown in that place for over the wait";
  // Another text, or another place, is another button.
  b->queue_free();
  Button& other = button(tree.root(), "next", {100, 100, 200, 100});
  other.text = "SPLIT";
  run(FRAME);
  EXPECT_TRUE(other.tap_guarded());
  other.queue_free();
  Button& moved = button(tree.root(), "next", {100, 300, 200, 100});
  run(FRAME);
  EXPECT_TRUE(moved.tap_guarded());
}

TEST_F(TapGuardTest, APlayButtonEnabledAgainByItsMachineTakesTheTapAtOnce) {
  Button& drop = button(tree.root(), "drop", {100, 100, 200, 100});
  drop.tap_guard = TapGuard::play;
  drop.fires = Fire::on_press;
  run(WAIT + FRAME);
  tap({150, 150});
  drop.disabled = true;  // the machine plays the drop
  run(2);
  drop.disabled = false;
  run(FRAME);
  EXPECT_TRUE(drop.takes_taps()) << "the moment of the next touch is the play";
  tap({150, 150});
  EXPECT_EQ(taps.size(), 2u);
  // One that waits only after a tap takes the first touch as it shows.
  Button& claw = button(tree.root(), "claw", {100, 400, 200, 100});
  claw.tap_guard = TapGuard::after_tap;
  run(FRAME);
  EXPECT_TRUE(claw.takes_taps());
  claw.queue_free();
  // A button of the usual kind would wait after being enabled.
  drop.tap_guard = TapGuard::full;
  drop.disabled = true;
  run(FRAME);
  drop.disabled = false;
  run(FRAME);
  EXPECT_FALSE(drop.takes_taps());
}

TEST_F(TapGuardTest, TheGamesButtonsWaitAfterThePauseAndAHoldSparesThePauseMenu) {
  Node& screen = tree.root().add<Node>("screen");
  screen.set_rect({0, 0, 1080, 1920});
  Button& hit = button(screen, "hit", {100, 100, 200, 100});
  Node& menu = screen.add<Node>("menu");
  menu.process_mode = ProcessMode::always;
  menu.set_rect({0, 0, 1080, 1920});
  Button& resume = button(menu, "resume", {100, 500, 200, 100});
  run(WAIT + FRAME);
  ASSERT_TRUE(hit.takes_taps() && resume.takes_taps());

  // RESUME, tapped twice: the second tap must not hit what the pause covered.
  tree.set_paused(true);
  run(1);
  EXPECT_FALSE(hit.takes_taps());
  EXPECT_FALSE(hit.tap_guarded()) << "paused, not guarded";
  tree.set_paused(false);
  run(FRAME);
  EXPECT_TRUE(hit.tap_guarded());
  run(WAIT);

  // A hold (cards landing) covers the screen's buttons, not the menu's.
  screen.hold_taps(1.0);
  EXPECT_TRUE(hit.tap_guarded());
  EXPECT_TRUE(resume.takes_taps());
  run(1.0 + FRAME);
  EXPECT_TRUE(hit.takes_taps());
}

TEST_F(TapGuardTest, AHoldUntilReleasedTakesNoTapsButLetsTheWaitsRunOn) {
  // A screen waiting for a write: no tap acts, and the row it builds again
  // once the write lands is the row the finger has seen all along.
  Node& screen = tree.root().add<Node>("screen");
  screen.set_rect({0, 0, 1080, 1920});
  Button* next = &button(screen, "next", {100, 100, 200, 100});
  Node& menu = screen.add<Node>("menu");
  menu.process_mode = ProcessMode::always;
  Button& resume = button(menu, "resume", {100, 500, 200, 100});
  run(0.1);
  screen.hold_taps_until_released();
  run(WAIT);
  EXPECT_TRUE(next->tap_guarded());
  EXPECT_TRUE(screen.holding_taps());
  EXPECT_TRUE(resume.takes_taps()) << "the pause menu stays at hand";
  tap({150, 150});
  EXPECT_TRUE(taps.empty());

  next->queue_free();
  next = &button(screen, "next", {100, 100, 200, 100});
  run(FRAME);
  screen.release_taps();
  EXPECT_TRUE(next->takes_taps()) << "shown in that place for longer than the wait";
  tap({150, 150});
  EXPECT_EQ(taps, (std::vector<std::string>{"next"}));
}

TEST_F(TapGuardTest, AListStillDragsFromAWaitingRow) {
  Scroll& list = tree.root().add<Scroll>("list");
  list.set_rect({0, 0, 1080, 600});
  run(WAIT + FRAME);
  for (int i = 0; i < 10; ++i) {
    Button& b = button(list.content(), "row" + std::to_string(i), {});
    b.min_size_custom = {0, 200};
  }
  run(FRAME);
  tree.push_input({Kind::press, {500, 300}});
  tree.push_input({Kind::move, {500, 250}});
  tree.push_input({Kind::move, {500, 150}});
  tree.push_input({Kind::release, {500, 150}});
  run(FRAME);
  EXPECT_TRUE(taps.empty());
  EXPECT_EQ(list.offset(), 150);
}

}  // namespace

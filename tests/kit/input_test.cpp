#include <gtest/gtest.h>

#include <functional>

#include "kit/button.h"
#include "kit/panel.h"
#include "kit/scene_tree.h"
#include "kit/scroll.h"
#include "testing/fixed_metrics.h"

namespace {

using Kind = InputEvent::Kind;

class Input : public ::testing::Test {
 protected:
  Input() { tree.set_size({1080, 1920}); }

  Button& button(Node& parent, const std::string& name, Rect r) {
    Button& b = parent.add<Button>(name, name);
    b.set_rect(r);
    b.listen(b.pressed, [this, name] { taps.push_back(name); });
    return b;
  }
  void send(Kind kind, Vec2 at) {
    tree.push_input({kind, at});
    tree.route_input();
  }
  void tap(Vec2 at) {
    tree.layout();
    send(Kind::press, at);
    send(Kind::release, at);
  }

  FixedMetrics metrics;
  SceneTree tree{metrics};
  std::vector<std::string> taps;
};

TEST_F(Input, TapIsPressAndReleaseInside) {
  button(tree.root(), "ok", {100, 100, 200, 100});
  tap({150, 150});
  EXPECT_EQ(taps, (std::vector<std::string>{"ok"}));
  // Released outside: no tap.
  send(Kind::press, {150, 150});
  send(Kind::move, {500, 500});
  send(Kind::release, {500, 500});
  EXPECT_EQ(taps.size(), 1u);
  // Disabled: no tap.
  static_cast<Button*>(tree.root().find("ok"))->disabled = true;
  tap({150, 150});
  EXPECT_EQ(taps.size(), 1u);
}

TEST_F(Input, ButtonFiringOnThePressFiresOnceAtTouchDown) {
  Button& b = button(tree.root(), "drop", {100, 100, 200, 100});
  b.fires = Fire::on_press;
  tree.layout();
  send(Kind::press, {150, 150});
  EXPECT_EQ(taps, (std::vector<std::string>{"drop"})) << "fired before the finger lifts";
  EXPECT_EQ(b.state(), ButtonState::pressed);
  send(Kind::release, {150, 150});
  EXPECT_EQ(taps.size(), 1u) << "the release fires nothing more";
  // Slid off before lifting: the press already counted, and only once.
  send(Kind::press, {150, 150});
  send(Kind::move, {600, 600});
  send(Kind::release, {600, 600});
  EXPECT_EQ(taps.size(), 2u);
  // A press that misses it, then a release over it: nothing.
  send(Kind::press, {600, 600});
  send(Kind::release, {150, 150});
  EXPECT_EQ(taps.size(), 2u);

  // Neither while disabled nor while the game is paused; a button that runs
  // during the pause (the pause menu's) still fires at the press.
  b.disabled = true;
  send(Kind::press, {150, 150});
  send(Kind::release, {150, 150});
  b.disabled = false;
  tree.set_paused(true);
  send(Kind::press, {150, 150});
  send(Kind::release, {150, 150});
  EXPECT_EQ(taps.size(), 2u);
  b.process_mode = ProcessMode::always;
  send(Kind::press, {150, 150});
  EXPECT_EQ(taps.size(), 3u);
  send(Kind::release, {150, 150});
  EXPECT_EQ(taps.size(), 3u);
}

TEST_F(Input, StopsTapsBlocksWhatLiesBelowAndPassLetsThrough) {
  button(tree.root(), "under", {0, 0, 1080, 1920});
  Panel& cover = tree.root().add<Panel>("cover");
  cover.fill_parent();
  tap({500, 500});  // a passing panel on top: the button still gets it
  EXPECT_EQ(taps, (std::vector<std::string>{"under"}));
  cover.taps = Taps::stop;
  tap({500, 500});
  EXPECT_EQ(taps.size(), 1u);
  EXPECT_EQ(tree.hit({500, 500}), &cover);
  cover.visible = false;  // hidden nodes never catch taps
  tap({500, 500});
  EXPECT_EQ(taps.size(), 2u);
}

TEST_F(Input, TopmostByDrawOrderWins) {
  button(tree.root(), "high", {0, 0, 400, 400}).z = 5;
  button(tree.root(), "later", {0, 0, 400, 400});
  tap({10, 10});
  EXPECT_EQ(taps, (std::vector<std::string>{"high"}));
}

TEST_F(Input, PausedGameIgnoresPausableButtonsOnly) {
  button(tree.root(), "game", {0, 0, 400, 400});
  Node& panel = tree.root().add<Node>("panel");
  panel.process_mode = ProcessMode::always;
  button(panel, "resume", {500, 0, 400, 400});
  tree.set_paused(true);
  tap({10, 10});
  tap({510, 10});
  EXPECT_EQ(taps, (std::vector<std::string>{"resume"}));
}

TEST_F(Input, ReleaseTapsOnlyWhereANewPressWouldLandToo) {
  // Between the press and the release something changes; the release must
  // not tap a button that a press there would no longer reach.
  struct Case {
    const char* what;
    std::function<void(Button&)> between;
  };
  const Case cases[] = {
      {"the game pauses", [this](Button&) { tree.set_paused(true); }},
      {"an overlay opens on top",
       [this](Button&) {
         Panel& cover = tree.root().add<Panel>("cover");
         cover.fill_parent();
         cover.taps = Taps::stop;
         tree.layout();
       }},
      {"the screen is going", [](Button& b) { b.parent()->queue_free(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    taps.clear();
    tree.set_paused(false);
    for (const auto& child : tree.root().children()) child->queue_free();
    tree.free_queued();
    Node& screen = tree.root().add<Node>("screen");
    screen.fill_parent();
    Button& b = button(screen, "act", {100, 100, 200, 100});
    tree.layout();
    send(Kind::press, {150, 150});
    c.between(b);
    send(Kind::release, {150, 150});
    EXPECT_TRUE(taps.empty());
  }
}

TEST_F(Input, OnlyTheFingerThatPressedEndsOrDragsItsPress) {
  button(tree.root(), "a", {0, 0, 400, 400});
  button(tree.root(), "b", {500, 0, 400, 400});
  tree.layout();
  auto finger = [this](Kind kind, int id, Vec2 at) {
    InputEvent e{kind, at};
    e.pointer = id;
    tree.push_input(e);
    tree.route_input();
  };
  finger(Kind::press, 1, {100, 100});  // a
  finger(Kind::press, 2, {600, 100});  // b: the first press is void
  // The first finger slides onto b and lifts there: b is still held by the second.
  finger(Kind::move, 1, {650, 100});
  finger(Kind::release, 1, {650, 100});
  EXPECT_TRUE(taps.empty());
  finger(Kind::release, 2, {600, 100});
  EXPECT_EQ(taps, (std::vector<std::string>{"b"}));
}

TEST_F(Input, DragInListScrollsInsteadOfTapping) {
  Scroll& list = tree.root().add<Scroll>("list");
  list.set_rect({0, 0, 1080, 600});
  for (int i = 0; i < 10; ++i) {
    Button& b = button(list.content(), "row" + std::to_string(i), {});
    b.min_size_custom = {0, 200};
  }
  tree.layout();
  send(Kind::press, {500, 300});
  send(Kind::move, {500, 250});
  send(Kind::move, {500, 150});
  send(Kind::release, {500, 150});
  EXPECT_TRUE(taps.empty());
  EXPECT_EQ(list.offset(), 150);
  // A tap now lands on the row scrolled under the finger.
  tap({500, 100});
  EXPECT_EQ(taps, (std::vector<std::string>{"row1"}));
  // Rows scrolled out of the clip cannot be tapped through it.
  EXPECT_EQ(tree.hit({500, 700}), nullptr);
}

TEST_F(Input, CancelGoesToOverlayOpenedLastThenToPauseMenu) {
  std::vector<std::string> answered;
  auto answering = [&](Node& parent, const std::string& name, CancelRole role) -> Node& {
    Node& n = parent.add<Node>(name);
    n.cancel_role = role;
    n.on_cancel = [&answered, &n, name] {
      answered.push_back(name);
      n.queue_free();
      return true;
    };
    return n;
  };
  Node& screen = tree.root().add<Node>("screen");
  Node& menu = answering(screen, "pause", CancelRole::last);
  answering(menu, "settings", CancelRole::overlay);  // opened from the menu
  answering(screen, "ledger", CancelRole::overlay);  // opened last
  screen.add<Node>("plain").on_cancel = [&] { return answered.push_back("plain"), true; };

  for (int press = 0; press < 4; ++press) {
    tree.push_input({Kind::cancel_press, {}});
    tree.push_input({Kind::cancel_release, {}});
    tree.route_input();
    tree.free_queued();
  }
  EXPECT_EQ(answered, (std::vector<std::string>{"ledger", "settings", "pause"}));
}

TEST_F(Input, HeldCancelKeyAnswersOnce) {
  int answers = 0;
  Node& overlay = tree.root().add<Node>("overlay");
  overlay.cancel_role = CancelRole::overlay;
  overlay.on_cancel = [&] { return ++answers, true; };
  // A key repeat sends presses without releases.
  for (int i = 0; i < 3; ++i) tree.push_input({Kind::cancel_press, {}});
  tree.push_input({Kind::cancel_release, {}});
  tree.push_input({Kind::cancel_press, {}});
  tree.route_input();
  EXPECT_EQ(answers, 2);
}

TEST_F(Input, OverlayThatDeclinesPassesCancelOn) {
  std::vector<std::string> asked;
  Node& screen = tree.root().add<Node>("screen");
  Node& a = screen.add<Node>("a");
  a.cancel_role = CancelRole::overlay;
  a.on_cancel = [&] { return asked.push_back("a"), true; };
  Node& b = screen.add<Node>("b");
  b.cancel_role = CancelRole::overlay;
  b.on_cancel = [&] { return asked.push_back("b"), false; };
  EXPECT_TRUE(tree.cancel());
  EXPECT_EQ(asked, (std::vector<std::string>{"b", "a"}));
  // A hidden node still answers (a closed menu opens); a hidden screen's do not.
  a.visible = false;
  EXPECT_TRUE(tree.cancel());
  screen.visible = false;
  EXPECT_FALSE(tree.cancel());
}

}  // namespace

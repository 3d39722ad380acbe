#include <gtest/gtest.h>

#include <cmath>

#include "kit/button.h"
#include "kit/easing.h"
#include "kit/scene_tree.h"
#include "testing/fixed_metrics.h"

namespace {

TEST(Easing, EveryCurveStartsAndEndsExactly) {
  const Ease all[] = {Ease::linear,      Ease::sine_in_out, Ease::quad_in,   Ease::quad_out,
                      Ease::quad_in_out, Ease::cubic_out,   Ease::quart_out, Ease::back_out};
  for (Ease e : all) {
    EXPECT_NEAR(ease(e, 0), 0, 1e-6) << static_cast<int>(e);
    EXPECT_NEAR(ease(e, 1), 1, 1e-6) << static_cast<int>(e);
    EXPECT_NEAR(ease(e, 2), 1, 1e-6) << "clamped " << static_cast<int>(e);
  }
  // Shapes: ins start slow, outs start fast, in-outs pass the middle at half.
  EXPECT_NEAR(ease(Ease::quad_in, 0.5f), 0.25f, 1e-6);
  EXPECT_NEAR(ease(Ease::quad_out, 0.5f), 0.75f, 1e-6);
  EXPECT_NEAR(ease(Ease::quad_in_out, 0.5f), 0.5f, 1e-6);
  EXPECT_NEAR(ease(Ease::sine_in_out, 0.5f), 0.5f, 1e-6);
  EXPECT_NEAR(ease(Ease::cubic_out, 0.5f), 0.875f, 1e-6);
  EXPECT_NEAR(ease(Ease::quart_out, 0.5f), 0.9375f, 1e-6);
  float peak = 0;
  for (int i = 0; i <= 100; ++i) peak = std::max(peak, ease(Ease::back_out, i / 100.0f));
  EXPECT_GT(peak, 1.05f);  // back_out overshoots before settling
}

class Time : public ::testing::Test {
 protected:
  Time() { tree.set_size({100, 100}); }
  void frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) tree.frame(dt, canvas);
  }
  FixedMetrics metrics;
  SceneTree tree{metrics};
  Canvas canvas;
};

TEST_F(Time, TweenSequenceRunsStepsInOrderAndTogether) {
  Node& n = tree.root().add<Node>("n");
  std::vector<std::string> log;
  Tween& tw = n.tween();
  tw.to(n.opacity, 0.0f, 0.5).with().to(n.scale, Vec2{2, 2}, 0.25).wait(0.25).call([&] {
    log.push_back("called");
  });
  n.listen(tw.finished, [&] { log.push_back("finished"); });
  tree.advance(0.25);
  EXPECT_FLOAT_EQ(n.opacity, 0.5f);
  EXPECT_EQ(n.scale, (Vec2{2, 2}));
  tree.advance(0.25);
  EXPECT_FLOAT_EQ(n.opacity, 0.0f);
  EXPECT_TRUE(log.empty());
  tree.advance(0.3);  // one long frame crosses the wait and the call
  EXPECT_EQ(log, (std::vector<std::string>{"called", "finished"}));
  EXPECT_FALSE(tree.busy());
}

TEST_F(Time, TweenTakesItsStartValueWhenItsStepBegins) {
  Node& n = tree.root().add<Node>("n");
  n.tween().wait(0.5).to(n.opacity, 1.0f, 0.5);
  n.opacity = 0;  // changed after the tween was made, before its step
  tree.advance(0.75);
  EXPECT_FLOAT_EQ(n.opacity, 0.5f);
}

TEST_F(Time, PauseStopsPausableTimeButNotAlways) {
  Node& game = tree.root().add<Node>("game");
  Node& panel = tree.root().add<Node>("panel");
  panel.process_mode = ProcessMode::always;
  int game_fired = 0, panel_fired = 0, forced_fired = 0;
  game.after(0.1, [&] { ++game_fired; });
  panel.after(0.1, [&] { ++panel_fired; });
  game.after(
      0.1, [&] { ++forced_fired; }, ProcessMode::always);  // a fade on a game node
  game.tween().to(game.opacity, 0.0f, 0.1);
  Tween& punch = game.tween().set_mode(ProcessMode::always);
  punch.to(game.scale, Vec2{3, 3}, 0.1);
  tree.set_paused(true);
  frames(12);
  EXPECT_EQ(game_fired, 0);
  EXPECT_FLOAT_EQ(game.opacity, 1.0f);
  EXPECT_EQ(panel_fired, 1);
  EXPECT_EQ(forced_fired, 1);
  EXPECT_EQ(game.scale, (Vec2{3, 3}));
  EXPECT_FALSE(tree.busy());  // the paused timer and tween wait without keeping the app awake
  tree.set_paused(false);
  frames(12);
  EXPECT_EQ(game_fired, 1);
  EXPECT_FLOAT_EQ(game.opacity, 0.0f);
  EXPECT_FALSE(tree.busy());
}

TEST_F(Time, FrameTimersCountFramesAndCanBeCancelled) {
  Node& n = tree.root().add<Node>("n");
  int fired = 0;
  n.after_frames(3, [&] { ++fired; });
  const int id = n.after(0.01, [&] { fired += 100; });
  n.cancel_timer(id);
  frames(2);
  EXPECT_EQ(fired, 0);
  frames(1);
  EXPECT_EQ(fired, 1);
}

TEST_F(Time, CallbackMayFreeItsOwnScreen) {
  auto& screen = tree.root().add<Node>("screen");
  Button& quit = screen.add<Button>("quit", "QUIT");
  quit.set_rect({0, 0, 50, 50});
  int later = 0;
  screen.after(1.0, [&] { ++later; });
  quit.listen(quit.pressed, [&] {
    screen.queue_free();
    // Still whole until the end of the frame: the callback can read it.
    EXPECT_EQ(tree.root().find("quit"), &quit);
  });
  Signal<> outside;
  int heard = 0;
  screen.listen(outside, [&] { ++heard; });
  tree.layout();
  tree.push_input({InputEvent::Kind::press, {10, 10}});
  tree.push_input({InputEvent::Kind::release, {10, 10}});
  frames(1);
  EXPECT_EQ(tree.root().find("screen"), nullptr);
  frames(120);
  EXPECT_EQ(later, 0);  // its timer died with it
  outside.emit();
  EXPECT_EQ(heard, 0);  // and so did its connection
  EXPECT_EQ(outside.listener_count(), 0u);
}

TEST_F(Time, QueuedNodeStopsAtOnce) {
  Node& n = tree.root().add<Node>("n");
  int ticks = 0;
  n.set_process([&](double) { ++ticks; });
  n.add<Node>("child").after(0, [&] { ticks += 100; });
  n.queue_free();
  tree.advance(0.1);  // before the free pass: neither it nor its child runs
  EXPECT_EQ(ticks, 0);
  tree.free_queued();
  EXPECT_EQ(tree.root().children().size(), 0u);
}

}  // namespace

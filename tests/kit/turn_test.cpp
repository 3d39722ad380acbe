#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "kit/button.h"
#include "kit/label.h"
#include "kit/panel.h"
#include "kit/scene_tree.h"
#include "testing/fixed_metrics.h"

namespace {

constexpr float PI = std::numbers::pi_v<float>;
using Kind = InputEvent::Kind;

void expect_near(Vec2 got, Vec2 want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << "x of (" << got.x << ", " << got.y << ")";
  EXPECT_NEAR(got.y, want.y, 1e-3f) << "y of (" << got.x << ", " << got.y << ")";
}

class Turned : public ::testing::Test {
 protected:
  Turned() { tree.set_size({1080, 1920}); }
  const std::vector<DrawCmd>& draw() {
    tree.layout();
    tree.draw(canvas);
    return canvas.commands();
  }
  FixedMetrics metrics;
  SceneTree tree{metrics};
  Canvas canvas;
};

TEST_F(Turned, ScaleAndTurnComposeAboutThePivot) {
  // A 200 x 100 node at (100, 100), doubled and turned a quarter clockwise
  // about its centre (200, 150 in the window).
  Node& n = tree.root().add<Node>("n");
  n.set_rect({100, 100, 200, 100});
  n.pivot = {100, 50};
  n.scale = {2, 2};
  n.rotation = PI / 2;
  struct Case {
    Vec2 local, window;
  };
  const Case cases[] = {
      {{100, 50}, {200, 150}},   // the pivot stays
      {{200, 50}, {200, 350}},   // right of it: 100 doubled, turned to point down
      {{0, 0}, {300, -50}},      // the top-left corner swings to the top right
      {{100, 100}, {100, 150}},  // below it: 50 doubled, turned to point left
  };
  const Xform xf = n.global_xform();
  for (const Case& c : cases) {
    expect_near(xf.apply(c.local), c.window);
    expect_near(xf.inverse().apply(c.window), c.local);
  }
  // Its box in the window: 400 wide, 200 tall, turned to 200 x 400.
  const Rect box = n.global_rect();
  EXPECT_NEAR(box.x, 100, 1e-3f);
  EXPECT_NEAR(box.y, -50, 1e-3f);
  EXPECT_NEAR(box.w, 200, 1e-3f);
  EXPECT_NEAR(box.h, 400, 1e-3f);

  // Under a parent squeezed across, a node turned a quarter is squeezed
  // along its own y axis; its child, turned back, is upright and squeezed across.
  Node& parent = tree.root().add<Node>("parent");
  parent.set_rect({0, 0, 10, 10});
  parent.scale = {0.5f, 1};
  Node& mid = parent.add<Node>("mid");
  mid.rotation = PI / 2;
  Node& child = mid.add<Node>("child");
  child.rotation = -PI / 2;
  tree.layout();
  const Xform quarter = mid.global_xform();
  expect_near(quarter.apply(Vec2{10, 0}), {0, 10});
  expect_near(quarter.apply(Vec2{0, 10}), {-5, 0});
  EXPECT_NEAR(quarter.x_scale(), 1, 1e-6f);
  EXPECT_NEAR(quarter.y_scale(), 0.5f, 1e-6f);
  const Xform back = child.global_xform();
  expect_near(back.apply(Vec2{10, 0}), {5, 0});
  expect_near(back.apply(Vec2{0, 10}), {0, 10});
}

TEST_F(Turned, NoTurnKeepsTheExactUprightTransform) {
  Node& n = tree.root().add<Node>("n");
  n.set_rect({30, 40, 300, 90});
  n.pivot = {150, 45};
  n.scale = {1.5f, 0.25f};
  const Xform xf = n.local_xform();
  EXPECT_TRUE(xf.upright());
  EXPECT_EQ(xf.xx, 1.5f);
  EXPECT_EQ(xf.yy, 0.25f);
  EXPECT_EQ(xf.tx, 30 + 150 - 150 * 1.5f);
  EXPECT_EQ(xf.ty, 40 + 45 - 45 * 0.25f);
  EXPECT_EQ(n.global_rect(), (Rect{xf.tx, xf.ty, 450, 22.5f}));
}

TEST_F(Turned, ATurnedButtonIsHitOnItsTurnedShapeOnly) {
  // 200 x 200 at (400, 400) turned an eighth about its centre (500, 500): a
  // diamond whose corners lie 141 units from the centre.
  Button& b = tree.root().add<Button>("b", "B");
  b.set_rect({400, 400, 200, 200});
  b.pivot = {100, 100};
  b.rotation = PI / 4;
  int taps = 0;
  b.listen(b.pressed, [&] { ++taps; });
  tree.layout();
  auto tap = [&](Vec2 down, Vec2 up) {
    tree.push_input({Kind::press, down});
    tree.push_input({Kind::move, up});
    tree.push_input({Kind::release, up});
    tree.route_input();
  };
  struct Case {
    const char* what;
    Vec2 down, up;
    int taps;
  };
  const Case cases[] = {
      {"the top corner, above the upright rectangle", {500, 370}, {500, 370}, 1},
      {"inside the upright rectangle, off the diamond", {410, 410}, {410, 410}, 0},
      {"released off the diamond, inside its upright box", {500, 500}, {395, 395}, 0},
      {"the right corner", {630, 500}, {630, 500}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    taps = 0;
    tap(c.down, c.up);
    EXPECT_EQ(taps, c.taps);
  }
  EXPECT_EQ(tree.hit({500, 370}), &b);
  EXPECT_EQ(tree.hit({410, 410}), nullptr);

  // A turned clip cuts taps on its turned shape too: the button, now in a
  // clipped holder turned the same way, is cut where it leaves the holder.
  Node& holder = tree.root().add<Node>("holder");
  holder.set_rect({400, 400, 200, 100});
  holder.pivot = {100, 100};
  holder.rotation = PI / 4;
  holder.clip = true;
  Button& inner = holder.add<Button>("inner", "I");
  inner.set_rect({0, 0, 200, 200});
  tree.layout();
  EXPECT_EQ(tree.hit({500, 370}), &inner);  // the top corner lies in the holder's half
  EXPECT_EQ(tree.hit({500, 630}), &b);      // the bottom one is cut off: the diamond below gets it
}

TEST_F(Turned, TurnedNodesDrawPolygonsAndTurnedText) {
  Node& stamp = tree.root().add<Node>("stamp");
  stamp.set_rect({100, 100, 200, 100});
  stamp.pivot = {0, 0};
  stamp.rotation = PI / 2;  // about the top-left: the stamp hangs down-left of (100, 100)
  stamp.scale = {2, 2};
  Panel& p = stamp.add<Panel>("p", Color{1, 0, 0, 1});
  p.set_rect({0, 0, 200, 100});
  p.border = {0, 0, 1, 1};
  p.border_width = 10;
  Label& l = stamp.add<Label>("l", "VOID");
  l.font_size = 20;  // baseline 16 below the top
  l.set_rect({10, 0, 100, 25});
  const auto& cmds = draw();
  ASSERT_EQ(cmds.size(), 3u);

  EXPECT_EQ(cmds[0].kind, DrawKind::polygon);
  ASSERT_EQ(cmds[0].points.size(), 4u);
  expect_near(cmds[0].points[0], {100, 100});
  expect_near(cmds[0].points[1], {100, 500});  // 200 along, doubled, pointing down
  expect_near(cmds[0].points[2], {-100, 500});
  EXPECT_EQ(cmds[0].color, (Color{1, 0, 0, 1}));

  // The border: a closed line along the middle of the band, the band's width doubled.
  EXPECT_EQ(cmds[1].kind, DrawKind::polyline);
  EXPECT_TRUE(cmds[1].closed);
  EXPECT_FLOAT_EQ(cmds[1].width, 20);
  ASSERT_EQ(cmds[1].points.size(), 4u);
  expect_near(cmds[1].points[0], {90, 110});

  EXPECT_EQ(cmds[2].kind, DrawKind::text);
  EXPECT_EQ(cmds[2].text, "VOID");
  EXPECT_NEAR(cmds[2].angle, PI / 2, 1e-6f);
  EXPECT_FLOAT_EQ(cmds[2].size, 40);
  expect_near(cmds[2].points[0], {100 - 32, 120});  // (10, 16) doubled and turned
}

TEST_F(Turned, PatternsArcsAndClipsCarryTheTurn) {
  Canvas c;
  c.push(Xform::turn_about({50, 50}, {1, 1}, PI, {100, 100}), 1);
  c.pattern({0, 0, 100, 100}, "noise", {1, 1, 1, 1});
  c.arc({50, 50}, 10, 0, 1, {1, 1, 1, 1}, 2);
  c.push_clip({0, 0, 100, 50});
  c.pop_clip();
  c.pop();
  const auto& cmds = c.commands();
  ASSERT_EQ(cmds.size(), 4u);
  // The pattern as it lies before the half turn about its (moved) top-left corner.
  EXPECT_NEAR(cmds[0].rect.x, 200, 1e-3f);
  EXPECT_NEAR(cmds[0].rect.y, 200, 1e-3f);
  EXPECT_NEAR(cmds[0].rect.w, 100, 1e-3f);
  EXPECT_NEAR(std::abs(cmds[0].angle), PI, 1e-5f);
  EXPECT_NEAR(std::remainder(cmds[1].from - PI, 2 * PI), 0, 1e-5f);
  EXPECT_NEAR(cmds[1].to - cmds[1].from, 1, 1e-5f);
  expect_near(cmds[1].points[0], {150, 150});
  // The top half, turned over, is the bottom half of the node's square.
  EXPECT_EQ(cmds[2].kind, DrawKind::clip_push);
  EXPECT_NEAR(cmds[2].rect.y, 150, 1e-3f);
  EXPECT_NEAR(cmds[2].rect.h, 50, 1e-3f);
}

TEST_F(Turned, UprightNodesKeepUprightCommands) {
  Panel& p = tree.root().add<Panel>("p", Color{1, 1, 1, 1});
  p.set_rect({10, 20, 30, 40});
  p.border_width = 2;
  p.border = {0, 0, 0, 1};
  tree.root().add<Label>("l", "hi").set_rect({0, 0, 100, 30});
  const auto& cmds = draw();
  ASSERT_EQ(cmds.size(), 3u);
  EXPECT_EQ(cmds[0].kind, DrawKind::fill_rect);
  EXPECT_EQ(cmds[0].rect, (Rect{10, 20, 30, 40}));
  EXPECT_EQ(cmds[1].kind, DrawKind::stroke_rect);
  EXPECT_EQ(cmds[2].angle, 0);
}

}  // namespace

/*
 * Builds small node trees under a root of 1000 by 2000 units and checks the rectangles, minimum
 * sizes, scroll offsets and label lines the kit works out for them. Most tests set anchors, sizes
 * or stretch, run `tree.layout()`, then read `rect()`, which holds the new geometry only after
 * that pass. Minimum sizes are also read with no layout before them, so they must be right on
 * request. Expected values are whole numbers worked out by hand, which is why they are compared
 * exactly. The last test brings its own metrics, to tell a kept measurement from a fresh one.
 */
#include <gtest/gtest.h>

#include "kit/box.h"
#include "kit/grid.h"
#include "kit/label.h"
#include "kit/scene_tree.h"
#include "kit/scroll.h"
#include "testing/fixed_metrics.h"

namespace {

class Layout : public ::testing::Test {
 protected:
  Layout() { tree.set_size({1000, 2000}); }
  // Must stay above `tree`, which is constructed from it: members are built in declaration order
  // and destroyed in reverse.
  FixedMetrics metrics;
  SceneTree tree{metrics};
};

// Adds a bare node with nothing of its own to measure, so the given minimum is what its container
// has to work with.
Node& sized(Node& parent, float w, float h, std::string name = "") {
  Node& n = parent.add<Node>(std::move(name));
  n.min_size_custom = {w, h};
  return n;
}

TEST_F(Layout, AnchorsPlaceAndGrowNodes) {
  Node& full = tree.root().add<Node>("full");
  full.fill_parent(10);
  Node& centred = tree.root().add<Node>("centred");
  // The spare room is halved on each axis: (1000 - 200) / 2 = 400 and (2000 - 100) / 2 = 950.
  centred.center_in_parent({200, 100});
  // Anchored to the bottom edge, too small for its content: grows upward.
  Node& bottom = tree.root().add<Node>("bottom");
  bottom.anchor_top = bottom.anchor_bottom = 1;
  bottom.anchor_right = 1;
  // Top and bottom offsets are equal, so the anchors alone give a box of no height at y = 1940.
  // The minimum of 300 then pushes the top edge up to 1640.
  bottom.offset_top = bottom.offset_bottom = -60;
  bottom.grow_v = Grow::begin;
  bottom.min_size_custom = {0, 300};
  tree.layout();
  EXPECT_EQ(full.rect(), (Rect{10, 10, 980, 1980}));
  EXPECT_EQ(centred.rect(), (Rect{400, 950, 200, 100}));
  EXPECT_EQ(bottom.rect(), (Rect{0, 1640, 1000, 300}));
}

TEST_F(Layout, RowSharesSpareRoomByStretchRatio) {
  Box& row = tree.root().add<Box>("row", Axis::horizontal, 20);
  row.set_rect({0, 0, 1000, 100});
  Node& fixed = sized(row, 100, 50);
  Node& one = sized(row, 0, 0);
  Node& three = sized(row, 0, 0);
  one.stretch = three.stretch = true;
  three.stretch_ratio = 3;
  tree.layout();
  // 1000 - 100 - 2*20 = 860 spare, split 1:3.
  EXPECT_EQ(fixed.rect(), (Rect{0, 0, 100, 100}));
  // A quarter of 860 is 215. It starts at 100 + 20 = 120, so the third child starts at 120 + 215 +
  // 20 = 355 and ends exactly at 1000.
  EXPECT_EQ(one.rect(), (Rect{120, 0, 215, 100}));
  EXPECT_EQ(three.rect(), (Rect{355, 0, 645, 100}));
}

TEST_F(Layout, MirroredRowPutsFirstChildAtTheRight) {
  Box& row = tree.root().add<Box>("row", Axis::horizontal, 10, Direction::right_to_left);
  row.set_rect({0, 0, 500, 80});
  Node& first = sized(row, 100, 80);
  Node& second = sized(row, 50, 80);
  tree.layout();
  EXPECT_EQ(first.rect().x, 400);
  // The second child lies left of the first, past the gap: 400 - 10 - 50 = 340.
  EXPECT_EQ(second.rect().x, 340);
}

TEST_F(Layout, ColumnAlignsGroupAndCrossPlacesChild) {
  Box& col = tree.root().add<Box>("col", Axis::vertical, 10);
  col.set_rect({0, 0, 300, 500});
  col.align = Align::center;
  Node& a = sized(col, 100, 100);
  Node& b = sized(col, 100, 100);
  b.cross = Align::end;
  tree.layout();
  // 210 tall group centred in 500.
  EXPECT_EQ(a.rect(), (Rect{0, 145, 300, 100}));
  // With `cross` at the end, the child keeps its minimum width of 100 and sits against the right
  // edge, at 300 - 100. Its sibling, left at the default, fills all 300.
  EXPECT_EQ(b.rect(), (Rect{200, 255, 100, 100}));
  EXPECT_EQ(col.min_size(), (Vec2{100, 210}));
}

TEST_F(Layout, HiddenChildrenTakeNoRoom) {
  Box& col = tree.root().add<Box>("col", Axis::vertical, 10);
  sized(col, 10, 100);
  sized(col, 10, 100).visible = false;
  sized(col, 10, 100);
  // The hidden child drops its gap as well as its height: 100 + 10 + 100, with one gap and not
  // two.
  EXPECT_EQ(col.min_size().y, 210);
}

TEST_F(Layout, GridRowsTakeTallestCell) {
  Grid& grid = tree.root().add<Grid>("grid", 2, 10, 5);
  grid.set_rect({0, 0, 410, 0});
  sized(grid, 50, 30);
  sized(grid, 50, 60);
  Node& third = sized(grid, 50, 20);
  tree.layout();
  // Columns share the width left after the gap, (410 - 10) / 2 = 200. The second row starts below
  // the taller cell of the first, at 60 + 5.
  EXPECT_EQ(third.rect(), (Rect{0, 65, 200, 20}));
  EXPECT_EQ(grid.min_size(), (Vec2{110, 85}));
}

TEST_F(Layout, ScrollClampsOffsetToContent) {
  Scroll& list = tree.root().add<Scroll>("list", 0);
  list.set_rect({0, 0, 400, 300});
  for (int i = 0; i < 10; ++i) sized(list.content(), 0, 100);
  tree.layout();
  // Ten rows of 100 make 1000 units of content, of which 300 show, leaving 700 to scroll.
  EXPECT_EQ(list.max_offset(), 700);
  list.wheel(3);
  EXPECT_EQ(list.offset(), 270);
  list.scroll_to(5000);
  EXPECT_EQ(list.offset(), 700);
  list.scroll_to(-5);
  EXPECT_EQ(list.offset(), 0);
  tree.layout();
  EXPECT_EQ(list.content().rect().w, 400);
}

TEST_F(Layout, WrappedLabelGrowsTallerWhenNarrow) {
  Label& label = tree.root().add<Label>("l", "one two three four");
  label.font_size = 20;  // 10 units a character, 25 a line
  label.wrap = true;
  label.set_rect({0, 0, 100, 0});
  tree.layout();
  // "one two" (70) fits 100; "three" then "four".
  EXPECT_EQ(label.lines(), (std::vector<std::string>{"one two", "three four"}));
  EXPECT_EQ(label.rect().h, 50);
  // Narrows the box from 100 to 60. "one two" needs 70 and no longer fits, so each word takes a
  // line: 4 * 25 = 100.
  label.offset_right = 60;
  tree.layout();
  tree.layout();  // the height follows the new width on the next pass
  EXPECT_EQ(label.lines().size(), 4u);
  EXPECT_EQ(label.rect().h, 100);
}

// A label keeps its lines between layouts, so every input of them must make
// it measure again: the text, the font size, the font, and metrics whose
// answers changed (a font loaded).
TEST(LabelLines, AnyChangeOfWhatTheyDependOnMeasuresAgain) {
  // Lets the test change the widths and the generation separately, to show which of the two makes
  // a label measure again.
  struct Scaled : FixedMetrics {
    float k = 1;
    uint64_t gen = 0;
    float width(const std::string& font, float size, std::string_view text) const override {
      return k * FixedMetrics::width(font, size, text);
    }
    uint64_t generation() const override { return gen; }
  };
  Scaled metrics;
  SceneTree tree{metrics};
  tree.set_size({1000, 2000});
  Label& label = tree.root().add<Label>("l", "ab cd");
  label.font_size = 20;  // 10 units a character
  tree.layout();
  EXPECT_EQ(label.content_min_size().x, 50);

  label.text = "abc def";
  // Read without a layout in between: the label itself has to notice the new text. Seven
  // characters at 10 units give 70.
  EXPECT_EQ(label.content_min_size().x, 70) << "the text";
  label.font_size = 40;
  EXPECT_EQ(label.content_min_size().x, 140) << "the size";
  metrics.k = 2;
  EXPECT_EQ(label.content_min_size().x, 140) << "same generation: the kept widths stand";
  metrics.gen = 1;
  // Seven characters at 20 units, doubled by `k`. The new scale shows only once the generation has
  // moved.
  EXPECT_EQ(label.content_min_size().x, 280) << "a new generation of the metrics";
  label.wrap = true;
  label.set_rect({0, 0, 200, 0});
  tree.layout();
  EXPECT_EQ(label.lines(), (std::vector<std::string>{"abc", "def"})) << "the wrap width";
}

}  // namespace

// The player's text size: every widget's text is measured and drawn larger,
// the layout makes room for it, and text that is part of a picture stays as
// it was. Lines that must stay one line shrink to the room they have.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/box.h"
#include "kit/button.h"
#include "kit/label.h"
#include "kit/scene_tree.h"
#include "testing/fixed_metrics.h"

namespace {

// The sizes of the text commands drawn, in order.
std::vector<float> drawn_sizes(SceneTree& tree) {
  Canvas canvas;
  tree.layout();
  tree.draw(canvas);
  std::vector<float> out;
  for (const DrawCmd& c : canvas.commands())
    if (c.kind == DrawKind::text) out.push_back(c.size);
  return out;
}

TEST(TextScale, TheTreeMeasuresAndDrawsLargerAndPicturesKeepTheirSize) {
  FixedMetrics metrics;
  SceneTree tree(metrics);
  tree.set_size({1000, 1000});
  Box& column = tree.root().add<Box>("Column", Axis::vertical, 0);
  Label& label = column.add<Label>("Label", "abcd");
  label.font_size = 20;  // 10 units a character, a line 25 tall
  Button& button = column.add<Button>("Button", "ok");
  button.font_size = 20;
  Node& picture = tree.root().add<Node>("Picture");
  picture.fixed_text = true;
  Label& in_picture = picture.add<Label>("Index", "A");
  in_picture.font_size = 20;

  EXPECT_EQ(drawn_sizes(tree), (std::vector<float>{20, 20, 20}));
  EXPECT_EQ(label.rect().size(), (Vec2{40, 25}));

  tree.set_text_scale(1.5f);
  EXPECT_EQ(drawn_sizes(tree), (std::vector<float>{30, 30, 20}));
  EXPECT_EQ(label.rect().size(), (Vec2{60, 37.5f})) << "the layout made room at once";
  EXPECT_EQ(button.rect().y, 37.5f) << "and moved what lies below";
  EXPECT_EQ(in_picture.content_min_size(), (Vec2{10, 25})) << "measured as drawn";

  tree.set_text_scale(1);
  EXPECT_EQ(drawn_sizes(tree), (std::vector<float>{20, 20, 20}));
  EXPECT_EQ(label.rect().size(), (Vec2{40, 25}));
}

TEST(TextScale, ALineThatMustStayOneLineShrinksToItsRoom) {
  FixedMetrics metrics;
  SceneTree tree(metrics);
  tree.set_size({1000, 1000});
  // Shrinking to its own box: the box is the anchors' 100 units.
  Label& boxed = tree.root().add<Label>("Boxed", "abcdefghij");  // 100 at size 20
  boxed.font_size = 20;
  boxed.shrink = true;
  boxed.anchor_right = 0;
  boxed.offset_right = 100;
  // Shrinking to a set width, whatever its box.
  Label& capped = tree.root().add<Label>("Capped", "abcdefghij");
  capped.font_size = 20;
  capped.fit_width = 100;
  capped.offset_top = 100;

  tree.layout();
  EXPECT_FLOAT_EQ(boxed.drawn_size(), 20) << "it fits: the size asked for";
  EXPECT_FLOAT_EQ(capped.drawn_size(), 20);

  tree.set_text_scale(2);
  tree.layout();
  EXPECT_EQ(boxed.rect().w, 100) << "a shrinking line asks for no width";
  EXPECT_FLOAT_EQ(boxed.drawn_size() * 2, 20) << "half the size, drawn at twice that";
  EXPECT_EQ(capped.rect().w, 100);
  EXPECT_FLOAT_EQ(capped.drawn_size() * 2, 20);
  EXPECT_EQ(drawn_sizes(tree), (std::vector<float>{20, 20}));

  boxed.text = "abcde";
  tree.layout();
  EXPECT_FLOAT_EQ(boxed.drawn_size(), 20) << "a shorter text takes the full size again";
}

}  // namespace

// The check behind the text-size walk over every screen, on small trees
// whose faults are known: it must name each fault, and only faults.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/label.h"
#include "kit/panel.h"
#include "kit/scene_tree.h"
#include "testing/fixed_metrics.h"
#include "testing/text_fit.h"

namespace {

// A label of `text` at size 20 (10 units a character, a line 25 tall, the
// baseline 16 below its top) placed at `at`.
Label& place(Node& parent, const std::string& text, Rect at) {
  Label& l = parent.add<Label>(text, text);
  l.font_size = 20;
  l.set_rect(at);
  return l;
}

std::string joined(const std::vector<std::string>& faults) {
  std::string all;
  for (const auto& f : faults) all += f + "\n";
  return all;
}

TEST(TextFitCheck, NamesEachKindOfFaultAndPassesATidyTree) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, Rect>> labels;
    const char* finds;  ///< a part of the one fault expected; "" for none
    float text_scale = 1;
  };
  const std::vector<Case> cases = {
      {"two lines one under the other", {{"ab", {0, 0, 40, 25}}, {"cd", {0, 25, 40, 25}}}, ""},
      {"a line over another", {{"abcd", {0, 0, 40, 25}}, {"efgh", {20, 10, 40, 25}}}, "overlaps"},
      {"a line wider than its box", {{"abcdef", {0, 0, 40, 25}}}, "cut by its box"},
      {"a line past the window's edge", {{"abcd", {380, 0, 40, 25}}}, "runs off the canvas"},
      {"a tidy pair at a larger size, boxes too small for it",
       {{"ab", {0, 0, 20, 25}}, {"cd", {0, 40, 20, 25}}},
       "cut by its box",
       1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FixedMetrics metrics;
    SceneTree tree(metrics);
    tree.set_size({400, 300});
    tree.set_text_scale(c.text_scale);
    for (const auto& [text, at] : c.labels) place(tree.root(), text, at);
    const std::vector<std::string> faults = textfit::faults(tree);
    if (std::string(c.finds).empty()) {
      EXPECT_TRUE(faults.empty()) << joined(faults);
    } else {
      ASSERT_FALSE(faults.empty());
      EXPECT_NE(joined(faults).find(c.finds), std::string::npos) << joined(faults);
    }
  }
}

TEST(TextFitCheck, LeavesOutTextThePlayerCannotSee) {
  FixedMetrics metrics;
  SceneTree tree(metrics);
  tree.set_size({400, 300});
  // Under an overlay's opaque backdrop: the covered line no longer counts.
  place(tree.root(), "under", {0, 0, 50, 25});
  Panel& cover = tree.root().add<Panel>("Cover", Color{0, 0, 0, 1});
  cover.set_rect({0, 0, 400, 300});
  place(cover, "over", {10, 5, 40, 25});
  // Faded out, and a picture's own text.
  Label& gone = place(tree.root(), "gone", {200, 0, 40, 25});
  gone.opacity = 0;
  Node& picture = tree.root().add<Node>("Picture");
  picture.fixed_text = true;
  picture.set_rect({200, 0, 10, 10});
  place(picture, "drawn big on purpose", {0, 0, 10, 10});
  EXPECT_TRUE(textfit::faults(tree).empty()) << joined(textfit::faults(tree));
  // A see-through cover hides nothing.
  cover.fill.a = 0.5f;
  EXPECT_NE(joined(textfit::faults(tree)).find("overlaps"), std::string::npos);
}

TEST(TextFitCheck, AnOpaqueWidgetOverPartOfALineIsAFault) {
  FixedMetrics metrics;
  SceneTree tree(metrics);
  tree.set_size({400, 300});
  place(tree.root(), "a long line of text", {0, 0, 190, 25});
  Panel& plate = tree.root().add<Panel>("Plate", Color{0, 0, 0, 1});
  plate.set_rect({150, 0, 100, 40});
  EXPECT_NE(joined(textfit::faults(tree)).find("lies under Plate"), std::string::npos);
  // Moved clear of the line, it covers nothing.
  plate.set_rect({150, 30, 100, 40});
  EXPECT_TRUE(textfit::faults(tree).empty()) << joined(textfit::faults(tree));
}

}  // namespace

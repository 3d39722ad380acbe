#include "ui/controls_screen.h"

#include <string>

#include "device/art.h"
#include "kit/box.h"
#include "kit/label.h"
#include "kit/panel.h"
#include "kit/scene_tree.h"
#include "kit/scroll.h"

namespace {
constexpr float SIDE = 80;
constexpr float VERB_W = 260;
constexpr float VERB_SIZE = 34;
constexpr float WHAT_SIZE = 32;
// What is kept clear at the foot of the screen for BACK.
constexpr float BOTTOM_ROOM = 260;
}  // namespace

ControlsScreen::ControlsScreen(Globals& g) : Overlay("ControlsScreen") {
  Art& art = g.art;
  art.fill(*this);

  // At a large text size the rows run past BACK: the page scrolls then.
  Scroll& scroll = add<Scroll>("Scroll");
  scroll.fade = art.color("bg");
  scroll.anchor_right = scroll.anchor_bottom = 1;
  scroll.offset_left = SIDE;
  scroll.offset_right = -SIDE;
  scroll.offset_top = 150;
  scroll.offset_bottom = -BOTTOM_ROOM;
  Box& column = scroll.content().add<Box>("Column", Axis::vertical, 36);

  column.adopt(art.label("CONTROLS", 96)).name = "Title";
  Label& intro = column.adopt(art.label(std::string(INTRO), 34, "mono"));
  intro.name = "Intro";
  intro.h_align = HAlign::left;

  Panel& rule = column.add<Panel>("Rule", art.color("rust"));
  rule.min_size_custom.y = 4;

  // The verb sits lower by the difference of the two fonts' ascents, so that
  // it shares a baseline with the first line of its description.
  const FontMetrics& m = g.tree.metrics();
  const float nudge =
      m.ascent(art.font("mono"), WHAT_SIZE) - m.ascent(art.font("heavy"), VERB_SIZE);

  Box& table = column.add<Box>("Rows", Axis::vertical, 36);
  for (const auto& [verb, what] : ROWS) {
    // The two texts of one row belong together: not mirrored by the left-hand setting.
    Box& row = table.add<Box>("Row_" + std::string(verb), Axis::horizontal, 40);
    Node& cell = row.add<Node>();
    cell.min_size_custom.x = VERB_W;
    Label& v = cell.adopt(art.label(std::string(verb), VERB_SIZE, "heavy", "rust"));
    v.h_align = HAlign::left;
    v.anchor_right = 1;
    v.offset_top = v.offset_bottom = nudge;
    Label& d = row.adopt(art.label(std::string(what), WHAT_SIZE, "mono"));
    d.h_align = HAlign::left;
    d.wrap = true;
    d.stretch = true;
  }

  Box& stack = art.bottom_stack(*this);
  Button& back = stack.adopt(art.button("BACK"));
  listen(back.pressed, [this] { close(); });
}

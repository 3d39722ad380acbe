#include "ui/gallery_screen.h"

#include "base/text.h"
#include "device/art.h"
#include "device/back.h"
#include "device/console.h"
#include "device/haptic.h"
#include "device/navigator.h"
#include "device/shot_switch.h"
#include "kit/box.h"
#include "kit/button.h"
#include "kit/label.h"
#include "kit/paint.h"
#include "kit/panel.h"
#include "kit/scroll.h"
#include "services/build_version.h"

namespace {

// Things drawn turned about their pivots: dice as they tumble, a stamp on
// concrete, numbers written along the wedges of a wheel and a tilted button.
void add_turns(Box& column, Globals& g) {
  Art& art = g.art;
  Node& turns = column.add<Node>("Turns");
  turns.min_size_custom = {0, 300};

  // Two dice caught mid-tumble: a square face and round pips.
  const std::pair<int, float> dice[] = {{5, -0.4f}, {3, 0.25f}};
  float x = 10;
  for (const auto& [count, angle] : dice) {
    // Clang before 16 cannot capture a structured binding (C++20 allows
    // it): the lambda captures a copy.
    const int pips = count;
    Paint& die = turns.add<Paint>("Die", [&art, pips](Canvas& c, const Paint& self) {
      const float s = self.size().x;
      c.fill_rect({0, 0, s, s}, art.color("sand"));
      c.stroke_rect({0, 0, s, s}, art.color("ink"), 4);
      const Vec2 spots[] = {{0.25f, 0.25f}, {0.75f, 0.75f}, {0.75f, 0.25f}, {0.25f, 0.75f}};
      if (pips % 2 == 1) c.circle({s / 2, s / 2}, s * 0.09f, art.color("rust"));
      for (int i = 0; i < pips - pips % 2; ++i) c.circle(spots[i] * s, s * 0.09f, art.color("ink"));
    });
    die.set_rect({x, 75, 116, 116});
    die.pivot = {58, 58};
    die.rotation = angle;
    x += 130;
  }

  Node& stamp = turns.add<Node>("Stamp");
  stamp.set_rect({290, 90, 250, 110});
  stamp.pivot = {125, 55};
  stamp.rotation = -0.2f;
  Panel& ground = art.fill(stamp);
  ground.border = art.color("rust");
  ground.border_width = 8;
  Label& sealed = stamp.adopt(art.label("SEALED", 60, "heavy", "rust"));
  sealed.fill_parent();
  sealed.v_align = VAlign::center;

  // Figures along the wedges of a wheel whose centre lies below them.
  const char* figures[] = {"x2", "x5", "x10", "x20"};
  for (int i = 0; i < 4; ++i) {
    Label& f = turns.adopt(art.label(figures[i], 40, "heavy", i == 2 ? "rust" : "sand"));
    f.set_rect({660, 20, 120, 50});
    f.pivot = {60, 300};
    f.rotation = 0.3f * (static_cast<float>(i) - 1.5f);
  }

  Button& tilted = turns.adopt(art.button("TAP", 44, Accent::yes));
  tilted.set_rect({790, 150, 130, 100});
  tilted.pivot = {65, 50};
  tilted.rotation = 0.3f;
}

}  // namespace

GalleryScreen::GalleryScreen(Globals& g) : Node("Gallery") {
  Art& art = g.art;
  art.fill(*this);
  art.sit_label(*this).text = "sits 3   in 1,200   out 1,350";

  // Clear of the two buttons at the foot; at a large text size it scrolls.
  Scroll& scroll = add<Scroll>("Scroll");
  scroll.fade = art.color("bg");
  scroll.anchor_right = scroll.anchor_bottom = 1;
  scroll.offset_left = 80;
  scroll.offset_right = -80;
  scroll.offset_top = 170;
  scroll.offset_bottom = -360;
  Box& column = scroll.content().add<Box>("Column", Axis::vertical, 24);

  column.adopt(art.label("GLOMB", 180, "heavy", "rust")).name = "Title";
  column.adopt(art.label("no ads. no buying. honest odds.", 34, "mono", "sand"));

  Label& balance = column.adopt(art.label(text::num(1234567) + " GLOMB", 72));
  balance.name = "Balance";
  Label& note = column.adopt(art.label(
      "every return this game prints is computed from the rules and data it really plays, "
      "and the ledger keeps what each game took and paid.",
      30, "mono", "sand"));
  note.wrap = true;
  note.color = art.alpha("sand", 0.7f);

  // One button in each state; the pressed one is held down for the picture.
  Box& states = column.adopt(art.row());
  states.name = "States";
  struct Sample {
    const char* text;
    Accent accent;
    std::optional<ButtonState> state;
    bool disabled;
  };
  const Sample samples[] = {{"IDLE", Accent::no, std::nullopt, false},
                            {"HELD", Accent::no, ButtonState::pressed, false},
                            {"OFF", Accent::no, std::nullopt, true}};
  for (const Sample& s : samples) {
    Button& b = states.adopt(art.button(s.text, 48, s.accent));
    b.shown_state = s.state;
    b.disabled = s.disabled;
    b.stretch = true;
  }
  Box& accents = column.adopt(art.row());
  accents.name = "Accents";
  for (const Sample& s : {Sample{"BET", Accent::yes, std::nullopt, false},
                          Sample{"DEAL", Accent::yes, ButtonState::pressed, false},
                          Sample{"ALL IN", Accent::yes, std::nullopt, true}}) {
    Button& b = accents.adopt(art.button(s.text, 48, s.accent));
    b.shown_state = s.state;
    b.disabled = s.disabled;
    b.stretch = true;
  }

  // Locked doors: the padlock at two sizes beside their labels.
  Box& locks = column.adopt(art.row(28));
  locks.name = "Locks";
  locks.align = Align::center;
  locks.adopt(art.padlock("sand", 8)).cross = Align::center;
  Label& locked = locks.adopt(art.label("CHROME TABLE", 44, "heavy", "sand"));
  locked.color = art.alpha("sand", 0.65f);
  locked.cross = Align::center;
  locks.adopt(art.padlock("rust", 5)).cross = Align::center;
  locks.adopt(art.label(text::num(10000), 40, "mono", "rust")).cross = Align::center;

  add_turns(column, g);

  column.adopt(art.label(build_version(), 26, "mono", "sand")).color = art.alpha("sand", 0.65f);

  Box& stack = art.bottom_stack(*this);
  Button& again = stack.adopt(art.button("FADE TO GALLERY", 56, Accent::yes));
  listen(again.pressed, [&g] {
    g.haptic.tick();
    g.nav.go("Gallery");
  });
  Button& back = stack.adopt(art.button("BACK KEY"));
  listen(back.pressed, [&g] {
    g.haptic.tick();
    g.back.go_back();
  });

  g.console.ready("gallery");
  g.shot.arm();
}

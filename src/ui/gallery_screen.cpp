#include "ui/gallery_screen.h"

#include "kit/box.h"
#include "kit/button.h"
#include "kit/label.h"
#include "services/device/art.h"
#include "services/device/back.h"
#include "services/device/haptic.h"

GalleryScreen::GalleryScreen(Globals& g) : Node("Gallery") {
  Art& art = g.art;
  art.fill(*this);
  art.sit_label(*this).text = "sits 3   in 1,200   out 1,350";

  Box& column = add<Box>("Column", Axis::vertical, 24);
  column.anchor_right = 1;
  column.offset_left = 80;
  column.offset_right = -80;
  column.offset_top = column.offset_bottom = 170;

  column.adopt(art.label("GLOMB", 180, "heavy", "rust")).name = "Title";
  column.adopt(art.label("no ads. no buying. honest odds.", 34, "mono", "sand"));

  Label& balance = column.adopt(art.label(art.num(1234567) + " GLOMB", 72));
  balance.name = "Balance";
  Label& note = column.adopt(art.label(
      "every return this game prints is computed from the rules and data it really plays, "
      "and the ledger keeps what each game took and paid.",
      30, "mono", "sand"));
  note.wrap = true;
  note.color = art.alpha("sand", 0.7f);

  // One button in each state; the pressed one is held down for the picture.
  Box& states = column.adopt(art.row(20));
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
  Box& accents = column.adopt(art.row(20));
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
  locked.color = art.alpha("sand", 0.5f);
  locked.cross = Align::center;
  locks.adopt(art.padlock("rust", 5)).cross = Align::center;
  locks.adopt(art.label(art.num(10000), 40, "mono", "rust")).cross = Align::center;

  column.adopt(art.label(art.version(), 26, "mono", "sand")).color = art.alpha("sand", 0.5f);

  Box& stack = art.bottom_stack(*this);
  Button& again = stack.adopt(art.button("FADE TO GALLERY", 56, Accent::yes));
  listen(again.pressed, [&g] {
    g.haptic.tick();
    g.art.go("Gallery");
  });
  Button& back = stack.adopt(art.button("BACK KEY"));
  listen(back.pressed, [&g] {
    g.haptic.tick();
    g.back.go_back();
  });

  art.ready("gallery");
  art.maybe_shot(*this);
}

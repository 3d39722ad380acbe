#include "ui/glombyard_screen.h"

#include <cmath>
#include <string>

#include "core/progression/yard_income.h"
#include "device/art.h"
#include "device/console.h"
#include "device/haptic.h"
#include "device/shot_switch.h"
#include "kit/box.h"

namespace {
std::string text_of(int64_t n) {
  return std::to_string(n);
}

// A multiplier as a whole per cent: 1.25 -> 125.
int64_t per_cent(double mult) {
  return std::llround(mult * 100);
}

// The block of figures under the level, for level `level` of the data in force.
std::string figures(Services& s, const YardData& data, int64_t level) {
  std::string text = "pays " + text_of(YardIncome::rate(level, data)) + " glomb an hour\nholds " +
                     text_of(data.cap_hours) +
                     " hours: " + text_of(YardIncome::cap_glomb(level, data)) + " glomb\n\n";
  const int64_t stars = YardIncome::stars(s);
  if (level < data.max_level) {
    text += "next level pays " + text_of(YardIncome::rate(level + 1, data)) +
            " an hour\nfinish goals or buy it in the workshop";
  } else if (YardIncome::can_prestige(s)) {
    text += "top level. glomb the yard: back to level 1,\nbut it pays " +
            text_of(per_cent(YardIncome::mult(stars + 1, data))) + "% for good";
  } else {
    text += "top level";
  }
  if (stars >= 1) {
    text += "\n\nSTARS " + text_of(stars) + "   ·   pays " + text_of(per_cent(data.mult)) +
            "% for good";
  }
  return text;
}
}  // namespace

Glombyard::Glombyard(Globals& g) : Overlay("Glombyard"), _g(g) {
  Art& art = g.art;
  Services& s = g.services;
  const YardData data = YardIncome::config(s);
  const int64_t level = YardIncome::level(s);

  art.fill(*this);
  Box& head = add_head(art, "GLOMBYARD", 20, 80, 90);
  head.adopt(art.label("LEVEL " + text_of(level), 150, "heavy", "rust")).name = "Level";

  // The figures and what is waiting share the room between the level and the buttons.
  Box& body = add<Box>("Body", Axis::vertical, 70);
  body.anchor_right = body.anchor_bottom = 1;
  body.offset_left = 80;
  body.offset_right = -80;
  body.offset_top = 400;
  body.offset_bottom = -680;
  body.align = Align::center;
  Label& block = body.adopt(art.label(figures(s, data, level), 34, "mono"));
  block.name = "Figures";
  block.wrap = true;
  _waiting = &body.adopt(art.label("", 64));
  _waiting->name = "Waiting";
  _waiting->wrap = true;

  Box& stack = art.bottom_stack(*this);
  _claim = &stack.adopt(art.button("CLAIM", 56, Accent::yes));
  _claim->name = "Claim";
  listen(_claim->pressed, [this] { claim(); });
  if (YardIncome::can_prestige(s)) {
    _prestige = &stack.adopt(art.button("GLOMB THE YARD", 44));
    _prestige->name = "Prestige";
    listen(_prestige->pressed, [this] { prestige(); });
  }
  Button& back = stack.adopt(art.button("BACK"));
  listen(back.pressed, [this] { close(); });

  refresh();
  g.console.ready("glombyard");
  g.shot.arm();
}

void Glombyard::refresh() {
  const int64_t waiting = YardIncome::waiting(_g.services, _g.services.clock.unix_seconds());
  _waiting->text =
      waiting > 0 ? text_of(waiting) + " glomb waiting" : std::string("nothing waiting yet");
  _claim->text = waiting > 0 ? "CLAIM +" + text_of(waiting) : std::string("CLAIM");
  _claim->disabled = waiting <= 0;
}

void Glombyard::claim() {
  const int64_t paid = YardIncome::claim(_g.services, _g.services.clock.unix_seconds());
  if (paid > 0) _g.haptic.heavy();
  refresh();
  if (paid > 0) _waiting->text = "+" + text_of(paid) + " glomb claimed";
}

void Glombyard::prestige() {
  if (_prestige->text != ARMED) {
    _prestige->text = ARMED;
    _g.art.style_button(*_prestige, Accent::yes);  // a warning: the next tap costs the level
    _g.haptic.tick();
    return;
  }
  if (!YardIncome::prestige(_g.services, _g.services.clock.unix_seconds())) return;
  _g.haptic.heavy();
  replace_with(std::make_unique<Glombyard>(_g));
}

#include "games/common/reminder_plate.h"

#include "base/text.h"
#include "core/progression/session.h"
#include "device/art.h"
#include "device/navigator.h"
#include "kit/box.h"
#include "kit/button.h"
#include "kit/label.h"

namespace {
std::string signed_glomb(int64_t n) {
  return (n > 0 ? "+" : "") + text::num(n);
}
}  // namespace

ReminderPlate::ReminderPlate(Globals& g) : Node("ReminderPlate"), _g(g) {
  Art& art = g.art;
  fill_parent();
  art.dim(*this);
  const SessionSummary s = Session::now(g.services);

  Box& column = add<Box>("ReminderColumn", Axis::vertical, 28);
  column.anchor_right = 1;
  column.offset_left = 80;
  column.offset_right = -80;
  column.offset_top = column.offset_bottom = 360;
  Label& title = column.adopt(art.label("TIME CHECK", 96));
  title.name = "ReminderTitle";
  Label& played = column.adopt(art.label("YOU HAVE PLAYED " + s.time_text(), 44, "heavy", "rust"));
  played.name = "ReminderTime";
  const struct {
    const char* name;
    std::string text;
  } lines[] = {{"ReminderRounds", "ROUNDS  " + text::num(s.rounds)},
               {"ReminderStaked", "STAKED  " + text::num(s.staked)},
               {"ReminderNet", "NET  " + signed_glomb(s.net)}};
  for (const auto& l : lines) {
    Label& label = column.adopt(art.label(l.text, 40, "mono"));
    label.name = l.name;
  }

  Box& stack = art.bottom_stack(*this);
  Button& go_on = stack.adopt(art.button("CONTINUE", 56, Accent::yes));
  go_on.name = "ReminderContinue";
  listen(go_on.pressed, [this] { close(); });
  Button& menu = stack.adopt(art.button("MAIN MENU"));
  menu.name = "ReminderMainMenu";
  listen(menu.pressed, [this] {
    Session::reminded(_g.services);
    _g.nav.go("Main");
  });
}

void ReminderPlate::close() {
  Session::reminded(_g.services);
  queue_free();
}

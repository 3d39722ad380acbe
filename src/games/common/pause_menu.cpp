#include "games/common/pause_menu.h"

#include <cctype>

#include "base/text.h"
#include "core/progression/session.h"
#include "device/art.h"
#include "device/back.h"
#include "device/haptic.h"
#include "device/navigator.h"
#include "kit/box.h"
#include "kit/label.h"
#include "ui/controls_screen.h"
#include "ui/odds_board.h"
#include "ui/settings_screen.h"
#include "ui/shell_layout.h"

namespace {
constexpr const char* SLIDE_TAG = "slide";
}  // namespace

PauseMenu::PauseMenu(Globals& g) : Node("PauseMenu"), _g(g) {
  Art& art = g.art;
  fill_parent();
  // The menu, its panel and what the panel opens go on while the game is paused.
  process_mode = ProcessMode::always;

  Button& pause = adopt(art.button("II", 40));
  pause.name = "PauseButton";
  pause.min_size_custom = {Art::REACH, Art::REACH};
  pause.anchor_left = pause.anchor_right = 1;
  // In the corner, as high as it goes while a thumb still gets all of it.
  pause.offset_left = -12 - Art::REACH;
  pause.offset_right = -12;
  pause.offset_top = 8;
  pause.offset_bottom = 8 + Art::REACH;
  listen(pause.pressed, [this] { open(); });

  Node& panel = add<Node>("PausePanel");
  _panel = &panel;
  panel.fill_parent();
  panel.visible = false;
  art.dim(panel);

  Label& title = panel.adopt(art.label("PAUSED", 120));
  title.name = "PausedTitle";
  title.anchor_right = 1;
  title.offset_top = title.offset_bottom = 380;
  // This session so far, worked out again each time the panel opens.
  _session = &panel.adopt(art.label("", 30, "mono"));
  _session->name = "SessionLine";
  _session->h_align = HAlign::center;
  _session->wrap = true;  // a long session's figures take a second line
  _session->anchor_right = 1;
  _session->offset_left = 40;
  _session->offset_right = -40;
  _session->offset_top = _session->offset_bottom = 560;

  Box& stack = art.bottom_stack(panel);
  Button& resume = stack.adopt(art.button("RESUME", 56, Accent::yes));
  listen(resume.pressed, [this] { close(); });

  Button& odds = stack.adopt(art.button("ODDS"));
  odds.name = "OddsButton";
  listen(odds.pressed, [this] { add_overlay<OddsBoard>(_g, game()); });

  Box& pair = stack.adopt(art.row());
  Button& controls = pair.adopt(art.button("CONTROLS", 44));
  controls.stretch = true;
  controls.min_size_custom.x = shell_layout::HALF_W;
  listen(controls.pressed, [this] { add_overlay<ControlsScreen>(_g); });
  Button& settings = pair.adopt(art.button("SETTINGS", 44));
  settings.stretch = true;
  settings.min_size_custom.x = shell_layout::HALF_W;
  listen(settings.pressed, [this] { add_overlay<SettingsScreen>(_g); });

  Button& quit = stack.adopt(art.button("QUIT TO YARD"));
  listen(quit.pressed, [this] {
    quit_to_yard.emit();
    _g.nav.go("Yard");  // the change lifts the pause
  });
  _panel_base = panel.children().size();

  add_to_group(Back::PAUSE_MENU, [this] { open(); });
  cancel_role = CancelRole::last;
  on_cancel = [this] {
    if (doomed()) return false;
    if (_open) {
      close();
    } else {
      open();
    }
    return true;
  };
}

PauseMenu::~PauseMenu() {
  if (_open) _g.tree.set_paused(false);
}

template <typename T, typename... A>
void PauseMenu::add_overlay(A&&... args) {
  if (!_open) return;
  _panel->add<T>(std::forward<A>(args)...);
}

void PauseMenu::open() {
  // A menu on a screen that is going away must not pause the next one.
  if (_open || doomed()) return;
  _open = true;
  _panel->visible = true;
  _session->text = "THIS SESSION\n" + Session::now(_g.services).text();
  if (Tween* slide = _panel->tagged_tween(SLIDE_TAG)) slide->kill();
  _panel->offset_top = _panel->offset_bottom = 0;
  if (_g.art.effects_on()) {
    const float height = size().y > 0 ? size().y : Art::BASE_H;
    _panel->offset_top = _panel->offset_bottom = -height;
    _panel->tween(SLIDE_TAG)
        .set_mode(ProcessMode::always)
        .to(_panel->offset_top, 0, SLIDE_SECS, Ease::quad_out)
        .with()
        .to(_panel->offset_bottom, 0, SLIDE_SECS, Ease::quad_out);
  }
  _g.tree.set_paused(true);
  _g.haptic.tick();
}

void PauseMenu::close() {
  if (!_open) return;
  _open = false;
  if (Tween* slide = _panel->tagged_tween(SLIDE_TAG)) slide->kill();
  _panel->offset_top = _panel->offset_bottom = 0;
  _panel->visible = false;
  // Overlays still open on the panel go with it, so a later open starts clean.
  const auto& children = _panel->children();
  for (size_t i = _panel_base; i < children.size(); ++i) children[i]->queue_free();
  _g.tree.set_paused(false);
  resumed.emit();
}

std::string PauseMenu::game() const {
  // The screen is the ancestor that sits directly under the window's root.
  const Node* screen = parent();
  while (screen && screen->parent() && screen->parent()->parent()) screen = screen->parent();
  return screen ? text::game_of(screen->name) : "";
}

#include "ui/main_menu.h"

#include <cmath>
#include <cstdio>

#include "core/catalog/in_play.h"
#include "core/progression/daily.h"
#include "core/progression/goals.h"
#include "core/progression/odds.h"
#include "core/progression/session.h"
#include "core/progression/workshop.h"
#include "core/progression/yard_income.h"
#include "device/art.h"
#include "device/console.h"
#include "device/haptic.h"
#include "device/navigator.h"
#include "device/shot_switch.h"
#include "kit/box.h"
#include "kit/panel.h"
#include "platform/host.h"
#include "services/build_version.h"
#include "ui/controls_screen.h"
#include "ui/glombyard_screen.h"
#include "ui/goals_screen.h"
#include "ui/root_tags.h"
#include "ui/settings_screen.h"
#include "ui/workshop_screen.h"

namespace {
constexpr const char* BOT = "QaBot";
constexpr const char* DEMO_HUMAN = "--demo=human";

std::string format(const char* pattern, int64_t a, int64_t b = 0, int64_t c = 0) {
  char text[160];
  std::snprintf(text, sizeof text, pattern, static_cast<long long>(a), static_cast<long long>(b),
                static_cast<long long>(c));
  return text;
}

// A blank of fixed height between the parts of a column.
std::unique_ptr<Node> gap(float height) {
  auto n = std::make_unique<Node>("");
  n->min_size_custom = {0, height};
  return n;
}

std::string screen_of(const std::string& game) {
  std::string name = game;
  if (!name.empty()) name[0] = static_cast<char>(name[0] - 'a' + 'A');
  return name;
}
}  // namespace

MainMenu::MainMenu(Globals& g) : Node("Main"), _g(g) {
  Services& s = g.services;
  RootTags::set_flag(g.tree, RootTags::YARD_SEEN);
  g.art.fill(*this);

  // The yard first, then the gift: each pays and writes through its owner.
  const int64_t yard = YardIncome::claim(s, s.clock.unix_seconds());
  const int64_t gift = Daily::claim_gift(s, Goals::today(s, s.clock.local_date()));
  build_top(gift, yard);
  build_buttons();
  if (g.art.effects_on()) start_scan_line();
  refresh();

  Label& version = add<Label>("Version", build_version());
  g.art.style_label(version, 28, "mono", "sand");
  version.color = g.art.alpha("sand", 0.65f);
  version.anchor_top = version.anchor_bottom = 1;
  version.offset_left = 24;
  version.offset_top = version.offset_bottom = -52;
  version.taps = Taps::pass;

  // Test hooks: an overlay at once.
  if (g.has_arg("--panel=settings")) open_overlay("SettingsScreen");
  if (g.has_arg("--panel=controls")) open_overlay("ControlsScreen");

  after_frames(1, [this] { warm_odds(0); });
  g.console.ready("main_menu");
  add_bot();
  g.shot.arm();
}

std::string MainMenu::claim_text(int64_t gift, int64_t yard) {
  std::string text;
  if (gift > 0) text = format("+%lld daily glomb", gift);
  if (yard > 0) {
    if (!text.empty()) text += "   \u00b7   ";
    text += format("+%lld from the glombyard", yard);
  }
  return text;
}

// ---- building ----

void MainMenu::build_top(int64_t gift, int64_t yard) {
  Art& art = _g.art;
  Box& top = add<Box>("Top", Axis::vertical, 0);
  top.anchor_right = 1;
  top.offset_left = TOP_MARGIN;
  top.offset_right = -TOP_MARGIN;
  top.offset_top = top.offset_bottom = 330;

  Label& title = top.adopt(art.label("GLOMB", 220, "heavy", "sand"));
  title.name = "Title";

  Panel& underline = top.add<Panel>("Underline", art.color("rust"));
  underline.cross = Align::center;
  underline.min_size_custom = {UNDERLINE_W, UNDERLINE_H};
  if (art.effects_on()) {
    underline.min_size_custom.x = 0;
    underline.tween().to(underline.min_size_custom.x, UNDERLINE_W, UNDERLINE_SECS, Ease::quad_out);
  }
  top.adopt(gap(40));
  top.adopt(art.label("no ads. no buying. honest odds.", 36, "mono", "sand")).name = "Tagline";

  if (!_g.services.save.read_problem().empty()) {
    // Said where the player looks first: this run's glomb will not last.
    top.adopt(gap(24));
    Label& warning = top.adopt(art.label(SAVE_PROBLEM_TEXT, 32, "mono", "rust"));
    warning.name = "SaveProblem";
    warning.wrap = true;
  }
  top.adopt(gap(64));
  // The note's room is kept when nothing was paid, so the menu never jumps.
  Box& slot = top.add<Box>("ClaimSlot", Axis::vertical, 0);
  slot.min_size_custom.y = CLAIM_SLOT_H;
  const std::string claimed = claim_text(gift, yard);
  if (!claimed.empty()) {
    Label& note = slot.adopt(art.label(claimed, 34, "mono", "rust"));
    note.name = "YardClaimed";
    // A long yard payout would run past the edges: the line shrinks to fit
    // rather than wrap, so that it stays one line with its gaps.
    note.fit_width = Art::BASE_W - 2 * TOP_MARGIN;
  }
  top.adopt(gap(72));
  _level = &top.adopt(art.label("", 40, "heavy", "sand"));
  _level->name = "CasinoLevel";
  top.adopt(gap(10));
  _next = &top.adopt(art.label("", 28, "mono", "sand"));
  _next->name = "CasinoNext";
  _next->color = art.alpha("sand", 0.7f);

  // The last run's session, once there was one.
  const SessionSummary last = Session::last(_g.services);
  if (last.rounds > 0 || last.secs > 0) {
    top.adopt(gap(28));
    Label& line = top.adopt(art.label("LAST SESSION  " + last.text(), 28, "mono", "sand"));
    line.name = "LastSession";
    line.color = art.alpha("sand", 0.7f);
    line.fit_width = Art::BASE_W - 2 * TOP_MARGIN;
  }

  // The note for a door of this menu that leads nowhere yet.
  _soon = &top.adopt(art.label("COMING SOON", 40, "heavy", "rust"));
  _soon->name = "ComingSoon";
  _soon->visible = false;
}

void MainMenu::build_buttons() {
  Art& art = _g.art;
  Box& stack = art.bottom_stack(*this, 120, 110);

  Button& play = stack.adopt(art.button("PLAY", 56, Accent::yes));
  play.min_size_custom.y = 170;
  listen(play.pressed, [this] { this->play(); });

  Box& overlays = stack.adopt(art.row());
  overlays.name = "OverlayRow";
  for (const char* text : {"GOALS", "GLOMBYARD", "WORKSHOP"}) {
    Button& b = overlays.adopt(art.button(text, 34));
    b.min_size_custom.x = 250;
    b.stretch = true;
    if (std::string_view(text) == "GOALS") _goals = &b;
  }
  Box& more = stack.adopt(art.row());
  more.name = "SetupRow";
  for (const char* text : {"CONTROLS", "SETTINGS"}) {
    Button& b = more.adopt(art.button(text, 44));
    b.stretch = true;
  }
  // A page cannot close its own tab: the browser build shows no QUIT.
  if (host::can_quit()) {
    Button& quit = stack.adopt(art.button("QUIT", 56));
    listen(quit.pressed, [this] {
      _g.haptic.tick();
      _g.nav.quit();
    });
  }

  struct Door {
    const char* button;
    const char* scene;
  };
  for (const Door& d : {Door{"GOALS", "GoalsScreen"}, Door{"GLOMBYARD", "Glombyard"},
                        Door{"WORKSHOP", "WorkshopScreen"}, Door{"CONTROLS", "ControlsScreen"},
                        Door{"SETTINGS", "SettingsScreen"}}) {
    auto* b = static_cast<Button*>(stack.find(d.button));
    listen(b->pressed, [this, scene = d.scene] {
      _g.haptic.tick();
      open_overlay(scene);
    });
  }
}

void MainMenu::start_scan_line() {
  Panel& scan = add<Panel>("Scanline", _g.art.alpha("sand", 0.06f));
  scan.z = 10;
  scan.taps = Taps::pass;
  scan.set_rect({0, 0, Art::BASE_W, 1});
  // The line restarts at the top each time it reaches the bottom, SCAN_PASSES
  // times, then goes: a menu left open draws nothing more, where a line
  // moving for ever would keep the frames (and a phone's battery) running.
  // The per-frame work dies with the node.
  scan.set_process([this, &scan](double dt) {
    _scan_secs += dt;
    if (_scan_secs >= SCAN_SECS * SCAN_PASSES) {
      scan.visible = false;
      scan.set_process(nullptr);
      return;
    }
    const double into = std::fmod(_scan_secs, SCAN_SECS);
    scan.offset_top = static_cast<float>(into / SCAN_SECS) * Art::BASE_H;
    scan.offset_bottom = scan.offset_top + 1;
  });
}

// ---- refresh and the ways on ----

void MainMenu::refresh() {
  // Only the menu's own timers call this once it is built, so a GOALS button
  // queued for deletion means the menu is going.
  if (!_goals || _goals->doomed()) return;
  Services& s = _g.services;
  const int64_t level = Workshop::level(s);
  const int64_t spent = record::int_or(Workshop::state(s), "spent", 0);
  _level->text = format("CASINO LEVEL %lld", level);
  if (auto next = Workshop::next_level(s)) {
    _next->text = format("spent %lld of %lld for level %lld", spent, next->at, level + 1);
  } else {
    _next->text = format("spent %lld   \u00b7   top level", spent);
  }
  const std::string today = Goals::today(s, s.clock.local_date());
  const int64_t ready = Goals::ready_count(Goals::state(s), Goals::config(), today);
  _goals->text = ready > 0 ? format("GOALS  %lld", ready) : "GOALS";
}

void MainMenu::play() {
  _g.haptic.tick();
  const std::string game = InPlay(_g.services.save).game();
  const std::string scene = game.empty() ? "Yard" : screen_of(game);
  if (!_g.nav.has_scene(scene)) {
    coming_soon();
    return;
  }
  if (!game.empty()) RootTags::set_flag(_g.tree, RootTags::YARD_SEEN);
  _g.nav.go(scene);
}

std::unique_ptr<Overlay> MainMenu::make_overlay(std::string_view scene) {
  // The registry names the overlays this build has (each also opens alone by
  // that name); over the menu they are built bare, as the menu's children.
  if (!_g.nav.has_scene(scene)) return nullptr;
  if (scene == "GoalsScreen") return std::make_unique<GoalsScreen>(_g);
  if (scene == "Glombyard") return std::make_unique<Glombyard>(_g);
  if (scene == "WorkshopScreen") return std::make_unique<WorkshopScreen>(_g);
  if (scene == "ControlsScreen") return std::make_unique<ControlsScreen>(_g);
  if (scene == "SettingsScreen") return std::make_unique<SettingsScreen>(_g);
  return nullptr;
}

void MainMenu::open_overlay(std::string_view scene) {
  std::unique_ptr<Overlay> overlay = make_overlay(scene);
  if (!overlay) {
    coming_soon();
    return;
  }
  Overlay& added = adopt(std::move(overlay));
  // Heard through any successor the overlay hands its place to (a prestige).
  listen(added.closed(), [this] { refresh(); });
}

void MainMenu::coming_soon() {
  _soon->visible = true;
  _soon->opacity = 1;
  if (Tween* old = _soon->tagged_tween("soon")) old->kill();
  Label* soon = _soon;
  _soon->tween("soon").wait(SOON_SECS).call([soon] { soon->visible = false; });
}

void MainMenu::warm_odds(int step) {
  // One step a frame, so that no frame carries more than one computation.
  if (Odds::warm_step(_g.services, step)) after_frames(1, [this, step] { warm_odds(step + 1); });
}

void MainMenu::add_bot() {
  bool wanted = false;
  for (const auto& a : _g.args) wanted = wanted || a.starts_with(DEMO_HUMAN);
  if (!wanted || !_g.nav.has_scene(BOT)) return;
  Node& root = _g.tree.root();
  auto has_bot = [&root] {
    for (const auto& c : root.children()) {
      if (c->name == BOT && !c->doomed()) return true;
    }
    return false;
  };
  if (has_bot()) return;
  // On the root, after this frame, so that it lives on across screen changes.
  Navigator& nav = _g.nav;
  root.after_frames(
      1,
      [&root, &nav, has_bot] {
        if (has_bot()) return;
        if (auto bot = nav.build(BOT)) {
          bot->name = BOT;
          root.add_child(std::move(bot));
        }
      },
      ProcessMode::always);
}

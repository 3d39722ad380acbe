#include "app/shell/app.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "app/shell/qa_bot.h"
#include "app/shell/screens.h"
#include "base/text.h"
#include "core/common/wall_clock.h"
#include "core/progression/progression_hooks.h"
#include "core/progression/session.h"
#include "platform/host.h"
#include "platform/user_folder.h"
#include "ui/save_plate.h"

namespace {
// How long the loop sleeps in the event queue at most when nothing moves.
constexpr int IDLE_WAIT_MS = 500;
// One frame of game time when the app runs on virtual time.
constexpr double VIRTUAL_FRAME_SECS = 1.0 / 60;
// Where the host calls every frame, one call runs game frames for this long:
// a scripted run still goes as fast as the machine, and the page stays
// responsive between batches.
constexpr uint64_t VIRTUAL_BATCH_MS = 12;

// Whether a switch beginning with `prefix` (such as "--shot=") is among `args`.
bool has_switch(const std::vector<std::string>& args, std::string_view prefix) {
  return std::any_of(args.begin(), args.end(),
                     [prefix](const std::string& a) { return a.starts_with(prefix); });
}
}  // namespace

App::App(AppOptions options) : _options(std::move(options)) {
  _window = std::make_unique<Window>("GLOMB", _options.width, _options.height);
  _made_ms = FrameClock::ms_since_start();
  _text = std::make_unique<TextRasterizer>(*_window);
  _renderer = std::make_unique<Renderer>(*_window, *_text);
  _vibrator = std::make_unique<Vibrator>(_options.handheld);
  UserFolder folder{_options.user_folder, ""};
  if (folder.path.empty()) folder = platform_user_folder();
  _services = std::make_unique<Services>(folder.path, _options.args);
  if (!folder.fallback_why.empty()) {
    // The player's progress is not where it will be looked for next time.
    _services->folder_note = "SAVING IN " + folder.path.string();
    std::fprintf(stderr, "User folder: cannot use the platform's (%s); saving in %s\n",
                 folder.fallback_why.c_str(), folder.path.c_str());
  }
  Clock& clock = _services->clock;
  clock.unix_seconds = _options.clock.unix_seconds ? _options.clock.unix_seconds
                                                   : std::function(wall_clock::unix_seconds);
  // A demo's save (a scripted run, and the runs that go on with its save)
  // reads a clock of its own, so that its "two hours later" lands on the same
  // day at any hour the tests run (late in the evening it used to be the
  // next day's gift). The player's own save always reads the real clock.
  if (has_switch(_options.args, "--demo=") && !_options.clock.unix_seconds)
    clock.unix_seconds = [] {
      return wall_clock::scripted_unix_seconds(wall_clock::unix_seconds());
    };
  clock.local_date =
      _options.clock.local_date ? _options.clock.local_date : std::function(wall_clock::local_date);
  _tree = std::make_unique<SceneTree>(*_text);
  register_screens(_registry);
  // An open hand of a game without a screen here could never be finished.
  _services->save.set_resumable(
      [this](std::string_view game) { return _registry.has(text::scene_of(game)); });
  // The bot drives this very app, so it is made here rather than with the screens.
  _registry.add(QaBot::NAME, [this](Globals& g) {
    auto bot = std::make_unique<QaBot>(*this);
    bot->setup(g.args);
    return bot;
  });
  _art = std::make_unique<Art>(_services->settings, *_tree);
  _nav = std::make_unique<Navigator>(
      *_art, *_tree, _registry,
      picture_run() ? Navigator::TapWait::none : Navigator::TapWait::guard);
  _console = std::make_unique<Console>();
  _shot_switch = std::make_unique<ShotSwitch>(*_tree, _options.args);
  _haptic = std::make_unique<Haptic>(_services->settings, *_vibrator);
  _audio = std::make_unique<AudioOut>(speaker_allowed());
  _sound = std::make_unique<Sound>(_services->settings, *_audio);
  _back = std::make_unique<Back>(*_tree);
  _sound->set_frame_counter([this] { return _tree->frames(); });
  _sound_links.push_back(_back->paused.connect([this] { _sound->app_paused(); }));
  _sound_links.push_back(_tree->button_tapped.connect([this] {
    _sound->app_resumed();
    _sound->click();
  }));
  _globals = std::make_unique<Globals>(Globals{*_services, *_tree, *_art, *_nav, *_haptic, *_sound,
                                               *_back, *_console, *_shot_switch, _options.args});
}

bool App::picture_run() const {
  return has_switch(_options.args, "--shot=");
}

bool App::speaker_allowed() const {
  if (!_options.speaker || _options.virtual_time) return false;
  return std::getenv("SDL_AUDIODRIVER") || _window->driver() != "offscreen";
}

App::~App() {
  host::on_page_hidden(nullptr);
  // Screens go first, while every service they hold on to is still there.
  if (_nav) _nav->close();
  if (_tree) {
    Node& root = _tree->root();
    while (!root.children().empty()) root.detach_child(*root.children().back());
  }
}

void App::fit() {
  _tree->set_size(_window->units_for({Art::BASE_W, Art::BASE_H}));
}

bool App::start(const std::string& first) {
  if (!_window->ok()) {
    _error = _window->error();
    return false;
  }
  set_layers(true);
  _services->settings.set_apply([this](int fps) {
    _clock.set_cap(fps);
    _tree->set_text_scale(Art::text_scale(_services->settings.text_size()));
  });
  connect_progression(*_services, [&clock = _services->clock] { return clock.local_date(); });
  _services->start();
  Session::begin(*_services);
  // The session's clock stops while the app is in the background and runs
  // again at the player's next touch.
  _back->on_paused = [this] { _services->session.stop(Session::wall(*_services)); };
  // A picture is of the state the switches ask for, and a bot's run on game
  // time counts frames, not the disk's milliseconds: in both, each write
  // lands, and work off the frame thread is done, before the game goes on,
  // whatever the disk's and the processor's speed.
  if (_options.virtual_time || picture_run()) {
    _services->save.set_wait(Save::Wait::yes);
    _services->settings.set_wait(Settings::Wait::yes);
    _services->wait_for_work = true;
  }
  // A player whose system asks for less motion meets a still game from the
  // first start on; the settings screen turns the effects on again.
  if (_options.reduced_motion && !_services->settings.has_value("effects"))
    _services->settings.set_value("effects", false);
  _services->settings.apply();
  _art->set_cache_folder(_services->user_folder / "cache");
  if (auto problem = _art->start(*_renderer, *_text)) {
    _data_error = problem;
    _error = problem->message();
    return false;
  }
  _nav->start();
  _nav->set_globals(*_globals);
  _save_plate = &_tree->root().add<SavePlate>(*_globals);
  _shot_switch->set_hook([this](const std::string& path) { request_shot(path, Then::quit); });
  _nav->set_quit_hook([this] { quit(); });
  // A page may be closed right after it is hidden: the game goes to the
  // background at once (the pause menus open, the dozer saves), and what it
  // wrote is made durable before the browser may stop it.
  host::on_page_hidden([this] {
    _back->app_paused();
    _services->save.finish();
    _services->settings.finish();
    _services->history.finish(_services->save);
    persist_if_written();
  });
  fit();
  if (!first.empty() && !_nav->switch_to(first)) {
    _error = "no screen named " + first;
    return false;
  }
  _tree->layout();
  return true;
}

void App::frame(double dt_sec, Pixels pixels) {
  fit();
  if (_tree->has_input()) _services->session.run(Session::wall(*_services));
  _tree->route_input();
  _tree->advance(dt_sec);
  if (_save_plate) _save_plate->refresh();
  _tree->free_queued();
  // Rounds whose save has landed go on to the history file.
  _services->history.pump(_services->save);
  _tree->layout();
  _tree->watch_taps();
  // The keyboard shows while a field is typed into.
  _window->set_typing(_tree->typing() != nullptr);
  _tree->draw(_canvas);
  if (pixels == Pixels::draw || _shot) {
    _renderer->draw(_canvas, _window->scale_for({Art::BASE_W, Art::BASE_H}));
    if (_shot) {
      const Shot shot = *_shot;
      _shot.reset();
      std::string why;
      if (_window->save_png(shot.path, &why)) {
        _console->say("SHOT " + shot.path);
        if (shot.then == Then::quit) quit();
      } else {
        const std::string problem = "cannot save the screenshot " + shot.path + ": " + why;
        std::fprintf(stderr, "%s\n", problem.c_str());
        if (shot.failed) shot.failed(problem);
        if (shot.then == Then::quit) quit(1);
      }
    }
    _window->present();
  }
}

void App::request_shot(const std::string& path, Then then,
                       std::function<void(const std::string&)> failed) {
  _shot = Shot{path, then, std::move(failed)};
}

bool App::save_png(const std::string& path) {
  fit();
  _tree->layout();
  _tree->draw(_canvas);
  _renderer->draw(_canvas, _window->scale_for({Art::BASE_W, Art::BASE_H}));
  return _window->save_png(path);
}

std::vector<uint32_t> App::picture() {
  fit();
  _tree->layout();
  _tree->draw(_canvas);
  _renderer->draw(_canvas, _window->scale_for({Art::BASE_W, Art::BASE_H}));
  return _window->read_pixels();
}

bool App::bot_playing() const {
  for (const auto& child : _tree->root().children()) {
    const auto* bot = dynamic_cast<const QaBot*>(child.get());
    if (bot && !bot->doomed() && !bot->done()) return true;
  }
  return false;
}

double App::ms_left_to_run() const {
  if (!_options.quit_after_secs) return std::numeric_limits<double>::infinity();
  const auto ran_ms = static_cast<double>(FrameClock::ms_since_start() - _made_ms);
  return *_options.quit_after_secs * 1000 - ran_ms;
}

bool App::quit_time_passed() const {
  return ms_left_to_run() <= 0;
}

int App::idle_wait_ms() const {
  // Wake up in time to quit when asked, not up to half a second late.
  const double wait = std::clamp(std::ceil(ms_left_to_run()), 1.0, double{IDLE_WAIT_MS});
  return static_cast<int>(wait);
}

void App::step() {
  // Game time is for a bot's run: without one (a --bot= that no menu took
  // up) the frames would spin the processor and never show.
  if (_options.virtual_time && bot_playing()) {
    // Only the window's closing counts: a scripted run takes no one's input.
    PumpResult r = _pump.pump(_tree->size(), _window->point_size(), 0);
    if (r.quit) {
      quit();
      return;
    }
    // Game time stands still while a write is in flight, as if the disk
    // were instant. Where the disk cannot be waited for (a page, whose copy
    // into IndexedDB needs this very thread), the frames wait instead.
    const Save& save = _services->save;
    if (!save.landed(save.version())) return;
    const uint64_t began = FrameClock::ms_since_start();
    do {
      frame(VIRTUAL_FRAME_SECS, Pixels::skip);
    } while (host::drives_frames() && _running && bot_playing() && save.landed(save.version()) &&
             FrameClock::ms_since_start() - began < VIRTUAL_BATCH_MS);
    persist_if_written();
    if (quit_time_passed()) quit();
    return;
  }
  if (!_clock.due()) return;  // a lower cap than the page's rate
  // A write that failed (or landed again) while nothing moved still shows.
  const bool idle = !_dirty && !_tree->busy() && !(_save_plate && _save_plate->stale());
  PumpResult r = _pump.pump(_tree->size(), _window->point_size(), idle ? idle_wait_ms() : 0);
  if (r.quit) {
    quit();
    return;
  }
  for (const InputEvent& e : r.input) _tree->push_input(e);
  if (!r.input.empty()) _sound->app_resumed();
  if (r.app_paused) {
    _back->app_paused();
    // A phone may end a background app without a word: what the pause
    // handed to the disk (the dozer's shelf, the last round) lands first.
    _services->save.finish();
    _services->settings.finish();
    _services->history.finish(_services->save);
  }
  const double dt = _clock.tick();
  if (idle && r.input.empty() && !r.redraw && !r.app_paused) {  // nothing to show
    if (quit_time_passed()) quit();
    return;
  }
  frame(dt);
  _dirty = false;
  persist_if_written();
  if (quit_time_passed()) {
    quit();
    return;
  }
  _clock.wait_for_next();
}

void App::persist_if_written() {
  // The save's writer asks for its own copies (it lands on their
  // confirmation); the settings and the history are copied after they were
  // written.
  const int64_t settings = _services->settings.writes();
  const int64_t history = _services->history.writes();
  if (settings == _persisted_settings_writes && history == _persisted_history_writes) return;
  _persisted_settings_writes = settings;
  _persisted_history_writes = history;
  host::persist_user_folder();
}

int App::run() {
  while (_running) step();
  return finish();
}

int App::finish() {
  _services->save.finish();
  _services->settings.finish();
  _services->history.finish(_services->save);
  persist_if_written();
  return _status;
}

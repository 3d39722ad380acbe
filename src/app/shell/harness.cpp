#include "app/shell/harness.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "device/navigator.h"

namespace {
AppOptions app_options(const std::filesystem::path& folder, const HarnessOptions& o) {
  AppOptions a;
  a.user_folder = folder;
  a.args = o.args;
  a.width = o.width;
  a.height = o.height;
  a.handheld = o.handheld;
  a.speaker = o.speaker;
  a.clock = o.clock;
  a.reduced_motion = o.reduced_motion;
  return a;
}
}  // namespace

Harness::Harness(const std::filesystem::path& user_folder, HarnessOptions options)
    : _app(app_options(user_folder, options)), _driver(_app.tree(), _app.back()) {
  _listening =
      _app.console().said.connect([this](const std::string& line) { _console.push_back(line); });
  _app.services().save.set_wait(options.disk_wait);
  _app.services().settings.set_wait(options.disk_wait == Save::Wait::yes ? Settings::Wait::yes
                                                                         : Settings::Wait::no);
  // Frames of virtual time: work off the frame thread is waited for as the
  // writes are, so a frame shows the same on every machine.
  _app.services().wait_for_work = true;
  _app.services().rng.seed(options.seed);
  _ok = _app.start(options.first);
  if (_ok && !options.first.empty()) frame();
}

bool Harness::open(std::string_view name) {
  if (!_ok || !_app.nav().switch_to(name)) return false;
  frame();
  return true;
}

Node* Harness::find(std::string_view name) const {
  return _driver.find(name);
}

Node* Harness::find_text(std::string_view text) const {
  return _driver.find_text(text);
}

void Harness::frame() {
  // Game time stands still while a write is in flight, as in the QA bot's
  // runs: how far a table plays on (a bot's move, a hand's end) must not
  // depend on how fast this machine's disk lands a write. A test that slows
  // or stops the disk on purpose gets the frames at once, to see what waits.
  Save& save = _app.services().save;
  if (save.on_system_disk()) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!save.landed(save.version()) && std::chrono::steady_clock::now() < give_up)
      std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  _app.frame(FRAME_SECS, App::Pixels::skip);
}

Node* Harness::wait_until_it_takes_taps(Node* node) {
  using WallClock = std::chrono::steady_clock;
  Save& save = _app.services().save;
  if (!Driver::can_tap(_app.tree(), node)) return nullptr;
  // A screen may rebuild the button meanwhile (the same name and text in
  // the same place): the finger still aims at it.
  const std::string name = node->name, identity = node->tap_identity();
  double waited = 0;
  const auto give_up = WallClock::now() + std::chrono::seconds(30);
  while (!Driver::takes_taps(_app.tree(), node)) {
    if (!Driver::can_tap(_app.tree(), node)) {
      Node* again = name.empty() ? nullptr : _driver.find_target(name);
      if (!again || again->tap_identity() != identity) return nullptr;
      node = again;
      continue;
    }
    // A button that waits for a write waits as long as the disk takes, and
    // game time stands still meanwhile, as in the QA bot's runs: on a slow
    // or loaded machine the table must not play on (a bot's move, a hand's
    // end) while the finger waits. Only the game time that passes with
    // nothing in flight counts against the button.
    if (!save.landed(save.version())) {
      if (WallClock::now() > give_up) return nullptr;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      continue;
    }
    if (waited >= TAP_PATIENCE_SECS) return nullptr;
    waited += FRAME_SECS;
    frame();
  }
  return node;
}

bool Harness::tap(Node* node) {
  node = wait_until_it_takes_taps(node);
  if (!node) return false;
  // A covered node's taps still go to whatever lies on top, as a finger's would.
  const bool reached = _driver.tap(node);
  frame();
  return reached;
}

bool Harness::double_tap(Node* node, double gap_secs) {
  node = wait_until_it_takes_taps(node);
  if (!node) return false;
  const Vec2 at = node->global_rect().center();
  const bool reached = tap(node);
  advance(gap_secs - FRAME_SECS);  // `tap` ran the first frame of the gap
  _driver.tap_at(at);
  frame();
  return reached;
}

bool Harness::type_text(std::string_view text) {
  const bool typing = _driver.type(text);
  frame();
  return typing;
}

bool Harness::type_key(InputEvent::Kind key) {
  const bool typing = _driver.type_key(key);
  frame();
  return typing;
}

void Harness::advance(double seconds) {
  const int frames = std::max(1, static_cast<int>(std::ceil(seconds / FRAME_SECS - 1e-9)));
  for (int i = 0; i < frames && _app.running(); ++i) frame();
}

void Harness::back() {
  _driver.back();
  frame();
}

void Harness::app_paused() {
  _driver.app_paused();
  frame();
}

bool Harness::shot(const std::string& path) {
  return _app.save_png(path);
}

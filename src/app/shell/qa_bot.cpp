#include "app/shell/qa_bot.h"

#include <filesystem>
#include <iostream>
#include <optional>

#include "app/shell/app.h"
#include "core/common/wall_clock.h"
#include "device/navigator.h"
#include "kit/button.h"
#include "services/file_text.h"

QaBot::QaBot(App& app) : Node(NAME), _app(app), _driver(app.tree(), app.back()) {
  // The bot plays on while a pause menu has the game paused.
  process_mode = ProcessMode::always;
  marks.insert("layer");  // not a screen: never boxed into the canvas
}

void QaBot::setup(const std::vector<std::string>& args) {
  std::optional<std::string> path;
  for (const auto& a : args) {
    if (a.starts_with("--bot=")) path = a.substr(6);
  }
  if (!path) return;
  set_process([this](double dt) { step(dt); });
  if (path->empty()) {
    _failure = "--bot= names no scenario";
    return;
  }
  // A folder or a device under the name is no scenario either.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(*path, ec)) {
    _failure = "cannot read the scenario " + *path + ": not a file";
    return;
  }
  const FileText file = read_file_text(*path);
  if (file.status != FileText::Status::ok) {
    _failure = "cannot read the scenario " + *path + ": " + file.why;
    return;
  }
  Scenario::Parsed parsed = Scenario::parse(file.text);
  if (parsed.error) {
    _failure = *path + ": " + *parsed.error;
    return;
  }
  // A run that plays nothing proves nothing: it must not pass.
  if (parsed.steps.empty()) {
    _failure = *path + ": the scenario has no steps";
    return;
  }
  _steps = std::move(parsed.steps);
}

void QaBot::step(double dt_sec) {
  if (_done) return;
  if (!_failure.empty()) {  // a scenario that could not be read
    _done = true;
    std::cerr << "qa_bot: " << _failure << "\n";
    _app.quit(1);
    return;
  }
  if (_next >= _steps.size()) {
    finish();
    return;
  }
  const Scenario::Step& s = _steps[_next];
  if (s.verb == Scenario::Verb::wait) {
    if (!_waiting) {
      _waiting = true;
      _wait_left = s.seconds;
    }
    _wait_left -= dt_sec;  // this frame's time counts
    // With nothing animating, counting down, working or waiting for input,
    // the frames of the rest of the wait would change nothing: the clocks
    // jump to its end at once, so a wait of years costs no time.
    if (!_app.tree().busy(this)) _wait_left = 0;
    if (_wait_left > 1e-9) return;
    _waiting = false;
    ++_next;
    return;
  }
  std::string why;
  const Outcome outcome = run(s, why);
  if (outcome == Outcome::failed) {
    fail(why);
    return;
  }
  if (outcome == Outcome::not_yet) {
    _waited += dt_sec;
    if (_waited < PATIENCE_SECS) return;
    // A tap that is only wanted when it can be had is skipped, not failed.
    if (s.verb != Scenario::Verb::tap_if) {
      fail(why);
      return;
    }
  }
  _waited = 0;
  ++_next;
}

QaBot::Outcome QaBot::run(const Scenario::Step& s, std::string& why) {
  using Verb = Scenario::Verb;
  Services& services = _app.services();
  switch (s.verb) {
    case Verb::tap_if:
      // Nothing of the name, and nothing under way that could bring it: the
      // turn is not the player's, and the step goes on at once.
      if (!_driver.find_target(s.arg) && !_app.tree().busy(this)) return Outcome::done;
      [[fallthrough]];
    case Verb::tap: {
      Node* target = settled_target(s.arg, why);
      if (!target) return Outcome::not_yet;
      // A button that waits (for a write to land, say) or that the tap guard
      // holds takes no taps yet: tapping it now would do nothing.
      if (!Driver::takes_taps(_app.tree(), target)) {
        _aimed = target;  // still settled: tapped on the frame it takes taps
        _aimed_at = target->global_rect();
        why = "\"" + s.arg + "\" takes no taps";
        return Outcome::not_yet;
      }
      _driver.tap(target);
      return Outcome::done;
    }
    case Verb::where: {
      Node* target = settled_target(s.arg, why);
      if (!target) return Outcome::not_yet;
      // Window points, as a mouse or a finger on the window gives them.
      const Vec2 at = target->global_rect().center(), units = _app.tree().size(),
                 points = _app.window().point_size();
      const float kx = units.x > 0 ? points.x / units.x : 1,
                  ky = units.y > 0 ? points.y / units.y : 1;
      std::cout << "WHERE " << s.arg << " " << at.x * kx << " " << at.y * ky << std::endl;
      return Outcome::done;
    }
    case Verb::wait:  // counted down in `step`
      return Outcome::done;
    case Verb::expect:
      if (_driver.find_text(s.arg)) return Outcome::done;
      why = "\"" + s.arg + "\" is not shown";
      return Outcome::not_yet;
    case Verb::expect_not:
      if (!_driver.find_text(s.arg)) return Outcome::done;
      why = "\"" + s.arg + "\" is still shown";
      return Outcome::not_yet;
    case Verb::screen: {
      Node* current = _app.nav().screen();
      if (current && current->name == s.arg && !_app.nav().changing()) return Outcome::done;
      why = "the screen is " + (current ? current->name : std::string("none")) + ", not " + s.arg;
      return Outcome::not_yet;
    }
    case Verb::open:
      if (_app.nav().switch_to(s.arg)) return Outcome::done;
      why = "no scene named " + s.arg;
      return Outcome::failed;
    case Verb::back:
      _driver.back();
      return Outcome::done;
    case Verb::pause:
      _driver.app_paused();
      return Outcome::done;
    case Verb::shot:
      // The picture is saved at the end of the frame; a failure fails this step.
      _app.request_shot(s.arg, App::Then::go_on,
                        [this, &s](const std::string& problem) { fail_step(s, problem); });
      return Outcome::done;
    case Verb::save:
      std::cout << services.save.data.dump(2) << std::endl;
      return Outcome::done;
    case Verb::put:
      services.save.data[s.key] = record::ints(s.value);
      services.save.write();
      return Outcome::done;
    case Verb::setting:
      services.settings.set_value(s.key, s.value);
      services.settings.apply();  // as a toggle does: the frame cap, the text size
      return Outcome::done;
    case Verb::later:
      shift_clocks(s.seconds);
      return Outcome::done;
    case Verb::seed:
      services.rng.seed(s.whole);
      return Outcome::done;
    case Verb::quit:
      finish();
      return Outcome::done;
  }
  return Outcome::done;
}

Node* QaBot::settled_target(const std::string& name, std::string& why) {
  Node* target = _driver.find_target(name);
  if (!target) {
    why = "nothing named or showing \"" + name + "\"";
    return nullptr;
  }
  // A covered target is not tapped at all: the finger would hit the cover.
  if (!_driver.reachable(target)) {
    why = "\"" + name + "\" is covered by something else";
    return nullptr;
  }
  // A target still settling into place (rows whose wrapped texts take
  // their height over a layout or two) is tapped only once it has held
  // still for a frame: a tap aimed now would land where it no longer is. (`reachable`
  // has just laid the tree out.)
  const Rect place = target->global_rect();
  if (target != _aimed || place != _aimed_at) {
    _aimed = target;
    _aimed_at = place;
    why = "\"" + name + "\" does not hold still";
    return nullptr;
  }
  _aimed = nullptr;
  return target;
}

void QaBot::shift_clocks(double seconds) {
  Clock& clock = _app.services().clock;
  if (!_clocks_wrapped) {
    _clocks_wrapped = true;
    // Wrap the clocks once; later shifts only move the offset.
    clock.unix_seconds = [real = clock.unix_seconds, this] { return real() + _clock_shift; };
    clock.local_date = [now = clock.unix_seconds] { return wall_clock::local_date_at(now()); };
  }
  _clock_shift += static_cast<int64_t>(seconds);
}

void QaBot::fail(const std::string& why) {
  fail_step(_steps[_next], why);
}

void QaBot::fail_step(const Scenario::Step& s, const std::string& why) {
  if (_done && !_failure.empty()) return;  // the first failure is the one reported
  _failure = "line " + std::to_string(s.line) + ": " + s.source + ": " + why;
  std::cerr << "qa_bot: " << _failure << "\n";
  _done = true;
  _app.quit(1);
}

void QaBot::finish() {
  if (_done) return;
  _done = true;
  std::cerr << "qa_bot: every step held (" << _steps.size() << " steps)\n";
  _app.quit(0);
}

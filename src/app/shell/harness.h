#pragma once
// Driving the real app without a person: real services on a given user
// folder, real fonts, screens built through the registry, time in fixed
// virtual frames. Tests use it, and so does the QA bot's scenario runner.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/app.h"
#include "app/shell/driver.h"

// Each member has its default here, so that a test names only what it sets
// (HarnessOptions{.seed = 7}).
struct HarnessOptions {
  std::vector<std::string> args{};
  int width = 540;
  int height = 960;
  /// Pretend to be a phone so that vibration pulses are counted.
  bool handheld = true;
  /// Whether sounds may reach a speaker (SDL_AUDIODRIVER picks it); they are
  /// counted either way.
  bool speaker = false;
  /// The scene opened at start ("" for none).
  std::string first{};
  /// The time of day the game reads; empty members use the real clocks.
  Clock clock{};
  /// Whether each save write lands before the game goes on, as on an instant
  /// disk, so that a frame shows what the write reveals; `Save::Wait::no`
  /// leaves the writes to the writer thread, as in the game.
  Save::Wait disk_wait = Save::Wait::yes;
  /// The shared generator's seed at start, so that whatever a test plays
  /// without seeding it is the same deal on every machine and every run.
  uint64_t seed = 1;
  /// Whether the system asks for less motion (as a browser may).
  bool reduced_motion = false;
};

class Harness {
 public:
  /// One frame of virtual time.
  static constexpr double FRAME_SECS = 1.0 / 60;

  explicit Harness(const std::filesystem::path& user_folder, HarnessOptions options = {});

  /// Whether the app started; `error()` says why not.
  bool ok() const { return _ok; }
  const std::string& error() const { return _app.error(); }

  /// Opens scene `name` directly (no fade) and runs one frame.
  bool open(std::string_view name);
  /// The first live node named `name`, or nullptr.
  Node* find(std::string_view name) const;
  /// The first visible label or button showing exactly `text`, or nullptr.
  Node* find_text(std::string_view text) const;
  /// How long `tap` waits, in game time, for a node to take taps.
  static constexpr double TAP_PATIENCE_SECS = 3;

  /// Waits until `node` takes taps (a disabled button, or one that the tap
  /// guard holds, does not: frames run meanwhile, for at most
  /// TAP_PATIENCE_SECS of game time plus however long a write in flight
  /// takes), then presses and releases at its middle and runs one frame.
  /// A button that the screen rebuilds meanwhile (the same name and text in
  /// the same place) is followed. False when the node is missing, hidden or
  /// going, never takes taps, or something else was on top there: a tap
  /// that did nothing never passes.
  bool tap(Node* node);
  /// A quick double tap as a thumb makes it: `tap(node)`, then after
  /// `gap_secs` a second press and release at the same point, whatever lies
  /// there by then, then one frame. Returns what the first `tap` returned.
  bool double_tap(Node* node, double gap_secs);
  bool double_tap_text(std::string_view text, double gap_secs) {
    return double_tap(find_text(text), gap_secs);
  }
  /// `tap` of `find_text(text)`.
  bool tap_text(std::string_view text) { return tap(find_text(text)); }
  /// Runs frames of FRAME_SECS until `seconds` have passed (at least one).
  void advance(double seconds);
  /// Types `text` on the keyboard, then runs one frame. False when no field
  /// was being typed into (tap one first).
  bool type_text(std::string_view text);
  /// Backspace, Enter or the back key while typing (`InputEvent::Kind::
  /// text_erase`, `text_done`, `text_cancel`), then one frame.
  bool type_key(InputEvent::Kind key);
  /// The back key: the cancel action, then one frame.
  void back();
  /// The app going to the background, then one frame.
  void app_paused();
  /// Saves the picture of the window now.
  bool shot(const std::string& path);
  /// Console lines printed since start ("READY ...", "SHOT ...").
  const std::vector<std::string>& console() const { return _console; }
  /// Whether the app asked to quit (after a screenshot, QUIT, the bot's end).
  bool quit_requested() const { return !_app.running(); }
  /// The exit status the app would end with.
  int exit_status() const { return _app.exit_status(); }

  App& app() { return _app; }
  Services& services() { return _app.services(); }
  Art& art() { return _app.art(); }
  Navigator& nav() { return _app.nav(); }
  SceneTree& tree() { return _app.tree(); }
  Vibrator& vibrator() { return _app.vibrator(); }

 private:
  void frame();
  /// Runs frames until `node` (or the button rebuilt in its place) takes
  /// taps; the node to tap then, or nullptr when it never does.
  Node* wait_until_it_takes_taps(Node* node);

  App _app;
  Driver _driver;
  std::vector<std::string> _console;
  Connection _listening;
  bool _ok = false;
};

#pragma once
// The whole program minus main(): the platform, the services, the widget
// tree and the global look, and the frame that ties them together. The
// binary runs it with real time; the test harness with a virtual clock.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/art.h"
#include "device/back.h"
#include "device/console.h"
#include "device/globals.h"
#include "device/haptic.h"
#include "device/navigator.h"
#include "device/screen_registry.h"
#include "device/shot_switch.h"
#include "device/sound.h"
#include "kit/canvas.h"
#include "kit/scene_tree.h"
#include "platform/audio_out.h"
#include "platform/event_pump.h"
#include "platform/frame_clock.h"
#include "platform/host.h"
#include "platform/renderer.h"
#include "platform/text_rasterizer.h"
#include "platform/vibrator.h"
#include "platform/window.h"
#include "services/services.h"

class SavePlate;

struct AppOptions {
  /// The user folder; empty for the platform's per-user folder.
  std::filesystem::path user_folder;
  /// The command line's user arguments.
  std::vector<std::string> args;
  /// Window size in points.
  int width = 540;
  int height = 960;
  /// Whether vibration pulses are given (and counted).
  bool handheld = Vibrator::platform_is_handheld();
  /// Whether sounds may reach a speaker. Even so, a run on game time (a
  /// scripted bot) or without a display stays silent, unless SDL_AUDIODRIVER
  /// names a driver (tests record through SDL's "disk" driver).
  bool speaker = true;
  /// The time of day the game reads; empty members use the real clocks.
  Clock clock;
  /// Game time in fixed frames of 1/60 s, run as fast as the machine goes,
  /// drawing only for screenshots, while a QA bot plays: a scripted run's
  /// waits cost no real time.
  bool virtual_time = false;
  /// Seconds of real time from the app's making after which it quits, at the
  /// end of a step: 0 quits once the first frame has been shown. None: runs
  /// until closed.
  std::optional<double> quit_after_secs;
  /// Whether the player's system asks for less motion: on a first start
  /// (no "effects" in the settings yet) the effects then start off.
  bool reduced_motion = host::prefers_reduced_motion();
};

class App {
 public:
  explicit App(AppOptions options);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  /// Starts the services, the look and the frame cap, then opens scene
  /// `first` (none when empty). False on failure: see `error` and `data_error`.
  bool start(const std::string& first);
  const std::string& error() const { return _error; }
  /// A broken data file found at start, for `data_files::fail`.
  const std::optional<DataError>& data_error() const { return _data_error; }

  /// One frame of the real loop: events, the frame, the cap. Sleeps in the
  /// event queue instead when nothing animates and nothing happens.
  void step();
  /// Steps until the app quits; the exit status.
  int run();
  /// Ends a run: every write handed over lands (and is made durable by the
  /// host); the exit status.
  int finish();

  enum class Pixels { draw, skip };
  /// One frame of `dt_sec` with queued input: route, advance, free, lay out,
  /// draw the display list, and (with `Pixels::draw`, or when a screenshot is
  /// due) render and present it.
  void frame(double dt_sec, Pixels pixels = Pixels::draw);
  /// Renders the current tree and saves it as a PNG.
  bool save_png(const std::string& path);
  /// Renders the current tree and hands back the window's pixels (see
  /// `Window::read_pixels`).
  std::vector<uint32_t> picture();
  /// Saves the picture of the frame being drawn at the end of this frame and
  /// prints "SHOT " and the path; with `Then::quit` the app quits after it.
  /// A picture that cannot be saved is named on stderr with the reason and
  /// handed to `failed`; with `Then::quit` the app then quits with status 1.
  enum class Then { go_on, quit };
  void request_shot(const std::string& path, Then then = Then::go_on,
                    std::function<void(const std::string&)> failed = {});

  bool running() const { return _running; }
  /// Ends the loop; `run` returns `status`.
  void quit(int status = 0) {
    _running = false;
    _status = status;
  }
  int exit_status() const { return _status; }

  Services& services() { return *_services; }
  SceneTree& tree() { return *_tree; }
  Art& art() { return *_art; }
  Console& console() { return *_console; }
  Navigator& nav() { return *_nav; }
  ShotSwitch& shot_switch() { return *_shot_switch; }
  Haptic& haptic() { return *_haptic; }
  Sound& sound() { return *_sound; }
  Back& back() { return *_back; }
  Vibrator& vibrator() { return *_vibrator; }
  FrameClock& clock() { return _clock; }
  Window& window() { return *_window; }
  Globals& globals() { return *_globals; }
  ScreenRegistry& registry() { return _registry; }
  const Canvas& canvas() const { return _canvas; }
  /// Whether cached layers are kept as pictures (on by default where the
  /// renderer can); off, every frame draws everything, as a picture to
  /// compare with.
  void set_layers(bool on) { _canvas.set_layers(on && _renderer->keeps_layers()); }
  Renderer& renderer() { return *_renderer; }

 private:
  /// Whether the options and the machine let sounds reach a speaker.
  bool speaker_allowed() const;
  /// Whether this run takes one picture (--shot=) and quits.
  bool picture_run() const;
  void fit();
  /// Whether a QA bot on the root is still playing its scenario.
  bool bot_playing() const;
  /// Milliseconds until `quit_after_secs` is up (infinite without it).
  double ms_left_to_run() const;
  /// Whether the time given by `quit_after_secs` has passed.
  bool quit_time_passed() const;
  /// How long a still screen may sleep in the event queue.
  int idle_wait_ms() const;
  /// Has the host make the user folder durable when the save or the
  /// settings were written since the last time.
  void persist_if_written();

  AppOptions _options;
  std::unique_ptr<Window> _window;
  std::unique_ptr<TextRasterizer> _text;
  std::unique_ptr<Renderer> _renderer;
  EventPump _pump;
  FrameClock _clock;
  std::unique_ptr<Vibrator> _vibrator;
  std::unique_ptr<Services> _services;
  std::unique_ptr<SceneTree> _tree;
  Canvas _canvas;
  ScreenRegistry _registry;
  std::unique_ptr<Art> _art;
  std::unique_ptr<Navigator> _nav;
  std::unique_ptr<Console> _console;
  std::unique_ptr<ShotSwitch> _shot_switch;
  std::unique_ptr<Haptic> _haptic;
  std::unique_ptr<AudioOut> _audio;
  std::unique_ptr<Sound> _sound;
  /// The sound's links to the back key's pause and to every button's tap.
  std::vector<Connection> _sound_links;
  std::unique_ptr<Back> _back;
  std::unique_ptr<Globals> _globals;
  std::string _error;
  std::optional<DataError> _data_error;
  struct Shot {
    std::string path;
    Then then;
    std::function<void(const std::string&)> failed;
  };
  std::optional<Shot> _shot;
  bool _running = true;
  int _status = 0;
  bool _dirty = true;
  /// The plate that names a save that cannot be written; on the root.
  SavePlate* _save_plate = nullptr;
  uint64_t _made_ms = 0;  // when the platform came up, for `quit_after_secs`
  int64_t _persisted_settings_writes = 0;
  int64_t _persisted_history_writes = 0;
};

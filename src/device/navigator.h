#pragma once
// Moving between screens: the current screen, built by its scene name
// through the screen list (a game's with the door picked in the yard), the
// fade to ink before a change, the boxing of every screen to the 1080 x 1920
// canvas, and the app's close.
#include <functional>
#include <memory>
#include <string_view>

#include "device/screen_registry.h"
#include "kit/node.h"
#include "kit/scene_tree.h"
#include "services/record.h"

class Art;
struct Globals;

class Navigator {
 public:
  /// How long the fade to ink lasts before a screen change.
  static constexpr double FADE_SECS = 0.08;
  /// How long whatever takes taps waits once it shows, and a button after
  /// each tap, before it takes a tap: longer than a thumb's quick double tap
  /// (up to 0.4 s), so that one tap is one act on every screen.
  static constexpr double TAP_WAIT_SECS = 0.5;

  /// Whether what takes taps waits TAP_WAIT_SECS first. A picture run
  /// (--shot=) takes no taps, and its picture shows the screen as a player
  /// finds it once it takes them, not greyed while it waits.
  enum class TapWait { guard, none };

  /// `art` gives the fade's colour and whether effects are on.
  Navigator(const Art& art, SceneTree& tree, const ScreenRegistry& registry,
            TapWait tap_wait = TapWait::guard);

  /// From now on every screen added to the root is boxed to the canvas.
  void start();
  /// The services screens are built with (set once, before the first screen).
  void set_globals(Globals& globals) { _globals = &globals; }
  /// Called when a screen asks the app to close (the main menu's QUIT).
  void set_quit_hook(std::function<void()> hook) { _quit_hook = std::move(hook); }

  /// Changes to scene `name` with a fade to ink; ignored while a change is under way.
  void go(std::string_view name);
  /// Keeps `door`, the door record last picked in the yard, for the run: the
  /// game screens built from now on are handed it by their factories (a
  /// later visit without a new pick plays at the same door).
  void pick_door(Record door) { _pick = std::move(door); }
  /// The door last picked (null before any pick).
  const Record& picked_door() const { return _pick; }
  /// Changes to scene `name` at once: no fade, no guard, the pause left as it is.
  /// False (and nothing changes) for an unknown name.
  bool switch_to(std::string_view name);
  /// Whether scene `name` is registered (a screen or overlay that can be built).
  bool has_scene(std::string_view name) const { return _registry.has(name); }
  /// A new node of scene `name` for the caller to place (an overlay added to a
  /// screen, the QA bot); nullptr for an unknown name or before the globals are set.
  std::unique_ptr<Node> build(std::string_view name) const;
  /// Asks the app to close after this frame.
  void quit();
  /// Whether a `go` is under way.
  bool changing() const { return _changing; }
  /// The current screen, or nullptr.
  Node* screen() const;
  /// The app closes: the current screen is left (it stores what it keeps).
  void close();

 private:
  void box(Node& n);

  const Art& _art;
  SceneTree& _tree;
  const ScreenRegistry& _registry;
  Record _pick;
  Globals* _globals = nullptr;
  std::function<void()> _quit_hook;
  Node* _screen = nullptr;
  bool _changing = false;
  Connection _boxing;
};

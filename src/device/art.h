#pragma once
// The look and navigation every screen shares: the palette and fonts, the
// concrete under everything, the boxing of screens to the 1080 x 1920
// canvas, the standard widgets, the punch of a pressed button, the fade
// between screens, number texts and the screenshot switch.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "device/palette.h"
#include "device/screen_registry.h"
#include "kit/box.h"
#include "kit/button.h"
#include "kit/label.h"
#include "kit/panel.h"
#include "kit/scene_tree.h"
#include "services/data_files.h"
#include "services/settings.h"

class Renderer;
class TextRasterizer;

/// Whether a button wears the accent colour.
enum class Accent { no, yes };

class Art {
 public:
  static constexpr float BASE_W = 1080;
  static constexpr float BASE_H = 1920;
  /// How long the fade to ink lasts before a screen change.
  static constexpr double FADE_SECS = 0.08;
  /// How long whatever takes taps waits once it shows, and a button after
  /// each tap, before it takes a tap: longer than a thumb's quick double tap
  /// (up to 0.4 s), so that one tap is one act on every screen.
  static constexpr double TAP_WAIT_SECS = 0.5;
  /// The least room between two things a finger aims at: 8 dp on a phone
  /// 412 dp wide is 21 units of the canvas.
  static constexpr float GAP = 24;
  /// The least width and height of anything a finger aims at: 48 dp.
  static constexpr float REACH = 126;
  /// How much larger the large text size draws every text.
  static constexpr float LARGE_TEXT_SCALE = 1.3f;
  /// The factor the tree's text is drawn at for the player's text size.
  static float text_scale(Settings::TextSize size) {
    return size == Settings::TextSize::large ? LARGE_TEXT_SCALE : 1.0f;
  }

  Art(const Settings& settings, SceneTree& tree, const ScreenRegistry& registry,
      const std::vector<std::string>& args);

  /// Reads palette.json and fonts.json, loads the fonts into `text`, makes the
  /// window's clear colour `bg`, makes the concrete and lays the `Concrete`
  /// layer, and from then on boxes every screen. The error names the file and key.
  std::optional<DataError> start(Renderer& renderer, TextRasterizer& text);
  /// Where the concrete made at the first start is kept for the next ones
  /// (set before `start`); without one it is made at every start.
  void set_cache_folder(std::filesystem::path folder) { _cache_folder = std::move(folder); }
  /// The services screens are built with (set once, before the first screen).
  void set_globals(Globals& globals) { _globals = &globals; }
  /// Called with the path when a screenshot is due; the host saves the
  /// frame being drawn, prints the line and quits.
  void set_shot_hook(std::function<void(const std::string&)> hook) { _shot_hook = std::move(hook); }
  /// Called when a screen asks the app to close (the main menu's QUIT).
  void set_quit_hook(std::function<void()> hook) { _quit_hook = std::move(hook); }

  // ---- look ----
  /// The palette colour; a name the palette lacks is a broken install (exits).
  Color color(std::string_view name) const;
  /// The palette colour at `opacity`.
  Color alpha(std::string_view name, float opacity) const {
    return color(name).with_alpha(opacity);
  }
  /// The font name, checked against fonts.json (a missing one exits likewise).
  const std::string& font(std::string_view name) const;
  void style_label(Label& label, float size, std::string_view font = "heavy",
                   std::string_view color = "sand") const;
  void style_button(Button& button, Accent accent = Accent::no) const;
  /// The setting "effects".
  bool effects_on() const { return _settings.flag("effects"); }
  /// Right to left with the setting "left_hand", else left to right.
  Direction dir() const;

  // ---- widget factory ----
  /// A styled button at least 140 units tall that punches when pressed down.
  std::unique_ptr<Button> button(const std::string& text, float size = 56,
                                 Accent accent = Accent::no);
  /// A text widget, centred horizontally.
  std::unique_ptr<Label> label(const std::string& text, float size = 48,
                               std::string_view font = "heavy",
                               std::string_view color = "sand") const;
  /// A row with `spacing` and the direction of `dir()` now.
  std::unique_ptr<Box> row(float spacing = GAP) const;
  /// A column across `parent` less `side` each side, its bottom `bottom` above
  /// the parent's, growing upward. Added to `parent`.
  Box& bottom_stack(Node& parent, float side = 120, float bottom = 60) const;
  /// The concrete over the whole of `parent`, letting taps through. Added to `parent`.
  Panel& fill(Node& parent) const;
  /// Ink at 0.85 over the whole of `parent`, stopping taps. Added to `parent`.
  Panel& dim(Node& parent) const;
  /// The padlock glyph, 6 x 8 `unit`s, letting taps through.
  std::unique_ptr<Node> padlock(std::string_view color = "sand", int unit = 5) const;
  /// The empty mono line `SitLabel` at the top left of `parent`. Added to `parent`.
  Label& sit_label(Node& parent) const;

  // ---- motion and navigation ----
  /// Swells `widget` to `amount` and back over `secs`, even while paused.
  void punch(Node& widget, float amount = 1.06f, double secs = 0.08);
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
  /// The screenshot switch: with "--shot=PATH", three frames later the window
  /// is saved there, "SHOT PATH" printed and the app quits.
  void maybe_shot(Node& screen);
  /// Prints the console line "READY " + `name`.
  void ready(std::string_view name);
  /// Prints a console line (stdout) and tells `console` listeners.
  void say(const std::string& line);
  Signal<const std::string&> console;

  /// `n` with thousands separators: 1000 -> "1,000", -100000 -> "-100,000".
  static std::string num(int64_t n);
  /// "v" and the build's version.
  static std::string version();

 private:
  void box(Node& n);

  const Settings& _settings;
  SceneTree& _tree;
  const ScreenRegistry& _registry;
  Record _pick;
  const std::vector<std::string>& _args;
  std::filesystem::path _cache_folder;
  Globals* _globals = nullptr;
  Palette _palette;
  std::map<std::string, std::string, std::less<>> _fonts;
  std::function<void(const std::string&)> _shot_hook;
  std::function<void()> _quit_hook;
  Node* _screen = nullptr;
  bool _changing = false;
  bool _shot_armed = false;
  Connection _boxing;
};

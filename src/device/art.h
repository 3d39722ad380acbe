#pragma once
// The look every screen shares: the palette and fonts, the concrete under
// everything, the 1080 x 1920 canvas, the standard widgets and the punch of
// a pressed button. Moving between screens is the Navigator's.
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

  Art(const Settings& settings, SceneTree& tree);

  /// Reads palette.json and fonts.json, loads the fonts into `text`, makes the
  /// window's clear colour `bg`, makes the concrete and lays the `Concrete`
  /// layer. The error names the file and key.
  std::optional<DataError> start(Renderer& renderer, TextRasterizer& text);
  /// Where the concrete made at the first start is kept for the next ones
  /// (set before `start`); without one it is made at every start.
  void set_cache_folder(std::filesystem::path folder) { _cache_folder = std::move(folder); }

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

  // ---- motion ----
  /// Swells `widget` to `amount` and back over `secs`, even while paused.
  void punch(Node& widget, float amount = 1.06f, double secs = 0.08);

 private:
  const Settings& _settings;
  SceneTree& _tree;
  std::filesystem::path _cache_folder;
  Palette _palette;
  std::map<std::string, std::string, std::less<>> _fonts;
};

#pragma once
// A row-sized button that flips one boolean setting: its caption at the left
// and a switch at the right whose knob sits right when the setting is on.
// A tap stores the opposite value, applies the frame cap and gives a tick.
#include <string>

#include "device/globals.h"
#include "kit/button.h"

/// A full-width toggle has the larger caption and track.
enum class ToggleWidth { full, half };

class SettingToggle : public Button {
 public:
  /// Height of the toggle's row.
  static constexpr float ROW_H = 126;
  /// The switch track of a full-width toggle.
  static constexpr Vec2 TRACK{150, 56};
  /// The switch track of a half-width toggle.
  static constexpr Vec2 HALF_TRACK{100, 44};

  /// A toggle named "Toggle_" + `key` showing `caption`.
  SettingToggle(Globals& globals, std::string key, std::string caption, ToggleWidth width);

  /// Whether the setting reads true now.
  bool on() const;
  /// Where the switch's track lies, in the toggle's own units.
  Rect track_rect() const;
  void draw(Canvas& canvas) const override;

 private:
  void flip();

  Globals& _g;
  const std::string _key;
  const ToggleWidth _width;
};

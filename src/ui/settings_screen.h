#pragma once
// The preferences overlay: the toggles, the text size, the sound's volume,
// the card back and chip look in use,
// and the two-tap wipe of the save. Every change is stored at once. It works
// while the game is paused (opened from the pause menu) and removes itself
// with BACK or the back key.
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "core/progression/workshop.h"
#include "device/globals.h"
#include "kit/button.h"
#include "kit/node.h"
#include "ui/overlay.h"

class Box;
class Label;
class TextField;

class SettingsScreen : public Overlay {
 public:
  /// The full-width toggles: setting key and caption.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> KEYS{{
      {"haptics", "HAPTICS"},
      {"effects", "EFFECTS"},
      {"sound", "SOUND"},
  }};
  /// The half-width toggles, side by side.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 2> PAIR{{
      {"left_hand", "LEFT HAND"},
      {"fps30", "30 FPS"},
  }};
  /// Height of every row of the screen.
  static constexpr float ROW_H = 126;
  /// A second tap within this long of the first wipes the save.
  static constexpr double WIPE_WINDOW_MS = 3000;
  /// The armed moment when the button is not armed.
  static constexpr double NOT_ARMED = -100000;

  /// Builds the overlay; add it to the screen (or panel) it covers.
  explicit SettingsScreen(Globals& globals);

 private:
  /// The width of the NEW button beside the player seed.
  static constexpr float SEED_ROLL_W = 200;
  /// The height of the line under it that says what became of a change.
  static constexpr float SEED_NOTE_H = 40;

  /// The player seed: a field to type it into, NEW to roll one, and a note.
  void add_player_seed(Box& stack);
  Button& add_look(Node& row, LookKind kind);
  /// The text size's button: normal or large, the other at a tap.
  void add_text_size(Node& stack);
  void add_volume(Node& row);
  void reset_tapped();
  void wipe();

  Globals& _g;
  TextField* _seed = nullptr;
  Label* _seed_note = nullptr;
  /// Whether the typing that is ending was taken (the note then stays).
  bool _seed_taken = false;
  Button* _reset = nullptr;
  /// Milliseconds counted by the screen's own clock, which runs (even while
  /// the game is paused) from an arming until its timer ends.
  double _clock_ms = 0;
  double _armed_at_ms = NOT_ARMED;
};

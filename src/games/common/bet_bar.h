#pragma once
// The bar on which a blackjack bet is set inside a door's limits before the
// deal: the bet read-out, the limits, a row of chips that add to the bet, a
// clear button and the confirm button. It remembers the last confirmed bet
// with the door's label, so coming back to the same door starts from it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/signal.h"
#include "device/art.h"
#include "device/globals.h"
#include "kit/box.h"
#include "kit/button.h"
#include "kit/label.h"
#include "services/record.h"

/// The stakes of a door as the bar uses them.
struct BetTier {
  int64_t min = 5;
  int64_t max = 50;
  /// Chip values in display order.
  std::vector<int64_t> chips{5, 10, 25};

  /// Reads `min`, `max` and `chips` of a door's tier record; a key that is
  /// missing or not whole keeps its default, chips below 1 are dropped, and
  /// a `max` below `min` is raised to it.
  static BetTier from_record(const Record& tier);
};

class BetBar : public Node {
 public:
  /// The settings key of the remembered bet; its label is under this key + "_tier".
  static constexpr std::string_view MEMORY_KEY = "last_bet_blackjack";
  static constexpr float SPACING = Art::GAP;
  /// How long a tapped chip shows its pressed colours.
  static constexpr double CHIP_PRESS_SECS = 0.1;
  /// The flying chip: its size, how long it flies and its size on arrival.
  static constexpr float FLYER_SIZE = 56;
  static constexpr double FLYER_SECS = 0.16;
  static constexpr float FLYER_END_SCALE = 0.6f;

  explicit BetBar(Globals& globals);

  /// Takes the door's tier record, the confirm verb and the door's label,
  /// sets the starting bet (the remembered one when it was confirmed at a
  /// door of this label, else the minimum, clamped) and builds the rows.
  void setup(const Record& tier, std::string verb = "DEAL", std::string label = "");
  /// `n` held to the tier's limits, then lowered to the balance but never
  /// below the minimum (so with a balance below it, the minimum).
  int64_t clamp_bet(int64_t n) const;

  int64_t bet() const { return _bet; }
  const BetTier& tier() const { return _tier; }
  const std::string& tier_label() const { return _label; }
  const std::string& verb() const { return _verb; }

  /// Announced with the bet when the player confirms it; the bar takes nothing from the bank.
  Signal<int64_t> confirmed;

  Vec2 content_min_size() const override;
  void layout_children() override;

 private:
  struct Chip {
    int64_t value;
    Button* button;
  };
  int64_t remembered_bet() const;
  /// Whether adding `chip` keeps the bet at or under `limit`.
  bool fits(int64_t chip, int64_t limit) const;
  void build_rows();
  void style_chip(Button& chip) const;
  void tap_chip(const Chip& chip);
  void clear();
  void confirm();
  void refresh();
  void fly(const Chip& chip);

  Globals& _g;
  BetTier _tier;
  std::string _label;
  std::string _verb = "DEAL";
  int64_t _bet = 5;
  Box* _rows = nullptr;
  Label* _readout = nullptr;
  Label* _limits = nullptr;
  std::vector<Chip> _chips;
  Button* _clear = nullptr;
  Button* _confirm = nullptr;
};

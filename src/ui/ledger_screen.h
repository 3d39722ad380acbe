#pragma once
// The ledger overlay (scene `Ledger`): every game's hands, glomb in, glomb
// out and net with a total, the player against the house, and how lucky the
// player ran against the odds. Built once from the figures of the moment;
// writes nothing.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "device/globals.h"
#include "kit/box.h"
#include "kit/node.h"
#include "ui/overlay.h"

class LedgerScreen : public Overlay {
 public:
  /// The games that always have a row (`GameInfo::ledger_row`), in the order of their rows.
  static std::vector<std::string> fixed_rows();
  /// The widths of the five columns.
  static constexpr std::array<float, 5> COLS{250, 150, 190, 190, 200};
  /// Text size of the cells (the header row is smaller).
  static constexpr float SIZE = 30;
  static constexpr float HEADER_SIZE = 24;

  /// Builds the overlay; add it to the screen it covers.
  explicit LedgerScreen(Globals& globals);
};

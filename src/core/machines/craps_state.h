#pragma once
// The state of a pass line bet in progress: the one piece of the dice game
// that is saved, so a point survives leaving the table.
#include <array>
#include <cstdint>
#include <optional>

#include "services/record.h"

/// Before a point is set, or while one is set.
enum class CrapsPhase { comeout, point };

struct CrapsState {
  CrapsPhase phase = CrapsPhase::comeout;
  /// The point total; 0 in the come-out phase.
  int64_t point = 0;
  /// The pass stake riding on the line; 0 until a come-out roll places it.
  int64_t pass = 0;
  /// The dice of the last roll; 0, 0 before any roll.
  std::array<int64_t, 2> dice{0, 0};

  /// The state as a plain record: "phase", "point", "pass", "dice".
  Record to_dict() const;
  /// A state read back from a saved record, or nothing when the record cannot
  /// describe a bet (unknown phase, an impossible point, a stake that is not
  /// a whole number from 0 to the most a saved state may carry). Bad dice only
  /// lose their show: they become 0, 0.
  static std::optional<CrapsState> from_dict(const Record& saved);

  bool operator==(const CrapsState&) const = default;
};

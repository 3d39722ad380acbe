#pragma once
// The house odds: each game's long-run return, computed from the same rules
// and data the games play with (or read where the return is a property of
// the table or was measured), a sentence for the odds board, and the
// player's luck against what the returns predict.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "services/record.h"
#include "services/services.h"

/// What the ledger paid against what the game's return predicts.
struct Luck {
  int64_t expected = 0;
  int64_t actual = 0;
  /// actual - expected.
  int64_t diff = 0;
};

/// Over the whole ledger: the player's net, and the luck of the games that have a return.
struct HouseTotal {
  int64_t net = 0;
  int64_t luck = 0;
  bool has_luck = false;
};

class Odds {
 public:
  /// The warm-up's steps: a return, then a line, for every game of the
  /// catalog (`Games::all`), in its order.
  static int warm_steps();

  /// The game's return per unit bet (0.955 = 95.5 %), -1 when it has none
  /// (or its data file cannot give one); computed once per run.
  static double rtp(Services& services, std::string_view game);
  /// The game's sentence for the odds board ("" for an unknown game); made
  /// once per run. The claw's line builds a Claw, which draws one shuffle.
  static std::string line(Services& services, std::string_view game);
  /// Step `step` (0 to warm_steps() - 1) of the warm-up, one per frame: even
  /// steps compute a return, odd ones the line of the same game. Returns
  /// whether steps remain after it.
  static bool warm_step(Services& services, int step);

  /// Whether the ledger weighs luck for `game` against its return (false for
  /// an unknown game, and for one whose return depends on how bets are mixed).
  static bool weighs_luck(std::string_view game);
  /// The luck of one ledger entry ("hands", "in", "out"); nothing for a game
  /// without a return or whose luck is not weighed, or when nothing was put in.
  static std::optional<Luck> luck(Services& services, std::string_view game, const Record& entry);
  /// The luck of the game's entry in the save document's ledger.
  static std::optional<Luck> luck(Services& services, std::string_view game);
  /// Net and luck over a whole ledger (game id -> entry).
  static HouseTotal house_total(Services& services, const Record& ledger);
  /// Net and luck over the save document's ledger.
  static HouseTotal house_total(Services& services);
};

#pragma once
// The doors of the yard: rows of games at a level of stakes that open once
// the best balance reaches the row's threshold or the row is bought as a
// room. Pure rules over the rows of unlocks.json; nothing is kept.
#include <cstdint>
#include <optional>
#include <vector>

#include "services/data_files.h"
#include "services/record.h"

/// One row of doors that open together.
struct DoorRow {
  /// The best balance at which the row opens; also its identity as a room.
  int64_t at = 0;
  /// The doors, each a record with `game`, `label` and `tier`.
  std::vector<Record> doors;
};

class Unlocks {
 public:
  /// Checks and converts the array of unlocks.json; a problem names the key.
  static DataResult<std::vector<DoorRow>> parse(const Record& rows);
  /// Reads and parses unlocks.json from the data folder.
  static DataResult<std::vector<DoorRow>> load();

  /// Whether the row is open by the best balance or bought as a room.
  static bool row_open(const DoorRow& row, int64_t best, const std::vector<int64_t>& bought = {});
  /// Every door of every open row, in file order.
  static std::vector<Record> open_doors(int64_t best, const std::vector<DoorRow>& rows,
                                        const std::vector<int64_t>& bought = {});
  /// Copies of every door of every closed row, each with its row's `at`.
  static std::vector<Record> locked_doors(int64_t best, const std::vector<DoorRow>& rows,
                                          const std::vector<int64_t>& bought = {});
  /// The threshold of the first closed row, or nothing when all are open.
  static std::optional<int64_t> next_goal(int64_t best, const std::vector<DoorRow>& rows,
                                          const std::vector<int64_t>& bought = {});
  /// The smallest stake of a door's tier: `min`, else the first of `bets`,
  /// else `buy_in`, else 0. A damaged tier gives 0.
  static int64_t min_bet(const Record& door);
  /// Whether the balance cannot cover the cheapest of the doors (false with
  /// no doors, or when some door costs nothing).
  static bool salvage_open(int64_t balance, const std::vector<Record>& doors);
};

#pragma once
// Goals and the game's day clock. Goal events noted by the games and the bank
// advance the goals of goals.json; a goal at its target is ready, and
// claiming it pays glomb and may raise the yard. Daily goals start afresh on
// each new day of the day clock, which follows the device's date but holds
// when the clock is set back by a day or two.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/progression/goal_rows.h"
#include "services/services.h"

/// A goal's standing on a day.
enum class GoalStatus { open, ready, claimed };

/// What a claim gave.
struct GoalClaim {
  int64_t glomb = 0;
  /// Yard levels given (0 when none).
  int64_t yard = 0;
  bool operator==(const GoalClaim&) const = default;
};

class Goals {
 public:
  // ---- day clock ----

  /// The game's day, given the device's local date (YYYY-MM-DD). Records a
  /// new day in `last_day` in memory; the next write saves it.
  static std::string today(Services& services, std::string_view device_date);
  /// The day to use for the system's date and the last day handed out: the
  /// seen day when the system is one or two days behind it, else the system's.
  static std::string pick_day(std::string_view system, std::string_view seen);

  // ---- goal rules over any entries and day ----

  /// The goal rows, read on first use and kept (again only when the data
  /// folder changes). A broken file ends the program with its error line.
  static const std::vector<GoalRow>& config();
  /// Advances (or resets) every goal that the event concerns, in row order.
  static void record(Record& entries, const std::vector<GoalRow>& rows, std::string_view event,
                     int64_t n, std::string_view day);
  /// The goal's progress on the day (0 for no entry or a daily entry of another day).
  static int64_t progress(const Record& entries, const GoalRow& row, std::string_view day);
  static GoalStatus status(const Record& entries, const GoalRow& row, std::string_view day);
  /// Marks a ready goal claimed without paying; nothing for a goal not ready.
  static std::optional<GoalClaim> mark_claimed(Record& entries, const GoalRow& row,
                                               std::string_view day);
  /// How many goals are ready on the day.
  static int64_t ready_count(const Record& entries, const std::vector<GoalRow>& rows,
                             std::string_view day);

  // ---- the live record and today ----

  /// The live goal entries (`s` of the goals record), repaired first. Valid
  /// until the document gains or loses a top-level key.
  static Record& state(Services& services);
  /// Records an event on the live entries for today. Writes nothing.
  static void note(Services& services, std::string_view device_date, std::string_view event,
                   int64_t n = 1);
  /// Claims one ready goal in one batch: pays its glomb and gives its yard
  /// levels. Nothing for an unknown id or a goal not ready.
  static std::optional<GoalClaim> claim(Services& services, std::string_view device_date,
                                        std::string_view id);
  /// Claims every ready goal, in row order, in one batch; the glomb paid.
  /// A goal made ready by an earlier reward of the same pass is claimed too.
  static int64_t claim_all(Services& services, std::string_view device_date);
};

#pragma once
// The yard's numbers, yard.json: its levels, hourly rate, cap and prestige.
#include <cstdint>

#include "services/data_files.h"
#include "services/record.h"

struct YardData {
  // The widest values the file may give. Together they keep the income of
  // the longest wait (the top level's rate, every star, the longest cap, in
  // seconds) far inside the 64-bit range.
  static constexpr int64_t MOST_LEVELS = 1000;
  static constexpr int64_t MOST_RATE = 1'000'000;  // glomb an hour, and per level
  static constexpr int64_t MOST_CAP_HOURS = 24 * 31;
  static constexpr double MOST_BOOST = 10;
  static constexpr int64_t MOST_STARS = 100;

  int64_t max_level = 1;
  /// Glomb an hour at level 1.
  int64_t base_rate = 0;
  /// Glomb an hour added per level above 1.
  int64_t level_step = 0;
  /// Hours of income held before the yard stops filling.
  int64_t cap_hours = 0;
  /// Whether the file offers a prestige at all (a non-empty `prestige`).
  bool prestige = false;
  /// The share of income each star adds.
  double boost = 0.0;
  /// The most stars a player can earn.
  int64_t max_stars = 0;
  /// The income multiplier in force: 1 in the file's own data, set by the
  /// effective data for the player's stars.
  double mult = 1.0;

  /// Checks and converts yard.json; a problem names the key.
  static DataResult<YardData> parse(const Record& file);
  /// Reads and parses yard.json from the data folder.
  static DataResult<YardData> load();
};

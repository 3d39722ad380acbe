#pragma once
// The goals of goals.json: small tasks that count goal events toward a
// target and pay a reward when claimed.
#include <cstdint>
#include <string>
#include <vector>

#include "services/data_files.h"
#include "services/record.h"

struct GoalRow {
  /// How noted numbers advance the progress.
  enum class Mode { count, max };

  std::string id;
  std::string text;
  /// The goal event that advances it.
  std::string event;
  int64_t target = 1;
  /// Glomb paid when claimed.
  int64_t reward = 0;
  /// Yard levels given when claimed.
  int64_t yard = 0;
  /// Whether progress and claim start afresh every day.
  bool daily = false;
  Mode mode = Mode::count;
  /// A goal event that sets unfinished progress back to 0 ("" for none).
  std::string reset_on;

  /// Checks and converts the array of goals.json (ids unique, targets above 0).
  static DataResult<std::vector<GoalRow>> parse(const Record& rows);
  /// Reads and parses goals.json from the data folder.
  static DataResult<std::vector<GoalRow>> load();
};

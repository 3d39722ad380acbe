#pragma once
// Where the game reads the time of day: Unix seconds for the yard's income
// and the device's local date (YYYY-MM-DD) for the day clock. The app
// installs the real clocks at start; tests install their own, so that "eight
// hours later" or "the next day" can be played without waiting.
#include <cstdint>
#include <functional>
#include <string>

struct Clock {
  /// Unix time in whole seconds.
  std::function<int64_t()> unix_seconds;
  /// The device's local calendar date as YYYY-MM-DD.
  std::function<std::string()> local_date;
};

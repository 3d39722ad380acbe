/*
 * Reads the system clock and turns Unix times into local calendar dates and midnights, and date
 * texts into day counts. The local functions go through the zone's calendar fields, while
 * `day_number` works on the calendar alone and gives the same count in any zone.
 */
#include "core/common/wall_clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace wall_clock {

int64_t unix_seconds() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::string local_date() {
  return local_date_at(unix_seconds());
}

std::string local_date_at(int64_t unix_secs) {
  const auto t = static_cast<std::time_t>(unix_secs);
  std::tm local{};
  localtime_r(&t, &local);
  // Three ints of at most 11 characters, two dashes and the closing zero need 36 bytes, so no date
  // is cut short.
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday);
  return text;
}

int64_t local_midnight(int64_t unix_secs) {
  const auto t = static_cast<std::time_t>(unix_secs);
  std::tm local{};
  localtime_r(&t, &local);
  local.tm_hour = local.tm_min = local.tm_sec = 0;
  local.tm_isdst = -1;  // whatever the zone's rule is at that midnight
  return static_cast<int64_t>(std::mktime(&local));
}

int64_t scripted_unix_seconds(int64_t real_unix_secs) {
  constexpr int64_t NOON = 12 * 3600, SLOWER = 8;
  const int64_t midnight = local_midnight(real_unix_secs);
  // At 16:00 on an ordinary day 57600 seconds have passed; an eighth is 7200, so the scripted
  // clock shows 14:00.
  return midnight + NOON + (real_unix_secs - midnight) / SLOWER;
}

std::optional<int64_t> day_number(std::string_view day) {
  if (day.size() != 10 || day[4] != '-' || day[7] != '-') return std::nullopt;
  int parts[3] = {0, 0, 0};
  const int starts[3] = {0, 5, 8};
  const int lengths[3] = {4, 2, 2};
  for (int p = 0; p < 3; ++p) {
    for (int i = 0; i < lengths[p]; ++i) {
      const char c = day[static_cast<size_t>(starts[p] + i)];
      if (c < '0' || c > '9') return std::nullopt;
      parts[p] = parts[p] * 10 + (c - '0');
    }
  }
  using namespace std::chrono;
  // The digits may still name no real day: 2023-02-30 gets this far and is turned away by `ok()`.
  const year_month_day date{year{parts[0]}, month{static_cast<unsigned>(parts[1])},
                            std::chrono::day{static_cast<unsigned>(parts[2])}};
  if (!date.ok()) return std::nullopt;
  return sys_days{date}.time_since_epoch().count();
}

}  // namespace wall_clock

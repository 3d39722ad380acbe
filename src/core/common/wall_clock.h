#pragma once
// The real clocks that the progression reads: Unix seconds for the yard's
// income and the local calendar date for the day clock. Everything else takes
// these values as arguments, so tests can set the time.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wall_clock {

/// The system clock's Unix time in whole seconds.
int64_t unix_seconds();

/// Today's local calendar date as YYYY-MM-DD.
std::string local_date();
/// The local calendar date, as YYYY-MM-DD, that Unix time `unix` falls on.
std::string local_date_at(int64_t unix);

/// The days since 1970-01-01 of a YYYY-MM-DD text (a real calendar date), or
/// nothing for any other text. Two dates' midnights lie 86400 × the
/// difference apart in this one time base, whatever the local zone.
std::optional<int64_t> day_number(std::string_view day);

}  // namespace wall_clock

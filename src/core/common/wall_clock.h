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
/// The local calendar date, as YYYY-MM-DD, that Unix time `unix_secs` falls on.
std::string local_date_at(int64_t unix_secs);

/// The Unix time of the local midnight that starts the day `unix_secs` falls on.
int64_t local_midnight(int64_t unix_secs);

/// The clock of a scripted run: the real local day squeezed into its early
/// afternoon (12:00 to 15:00, time running at an eighth of its speed), so
/// that a step such as "two hours later" never crosses into the next day,
/// whatever the hour the run happens at. A function of the real time alone,
/// so a second run (a resumed hand, a reloaded page) reads on from the first.
int64_t scripted_unix_seconds(int64_t real_unix_secs);

/// The days since 1970-01-01 of a YYYY-MM-DD text (a real calendar date), or
/// nothing for any other text. Two dates' midnights lie 86400 × the
/// difference apart in this one time base, whatever the local zone.
std::optional<int64_t> day_number(std::string_view day);

}  // namespace wall_clock

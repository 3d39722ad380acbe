#pragma once
// Pieces of the one-line summaries of rounds on record (the history's rows),
// read with care: a round's record comes from the disk.
#include <string>

#include "services/record.h"

namespace round_text {

/// The items of `list` with `between` between them, strings as they are and
/// anything else as JSON ("" when `list` is not an array).
std::string joined(const Record& list, const std::string& between);

/// Between the parts of a summary.
inline const std::string DOT = "  ·  ";

}  // namespace round_text

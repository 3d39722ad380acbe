/*
 * Builds one line from a recorded list: ["A", 7] joined with ", " reads A, 7.
 */
#include "core/common/round_text.h"

namespace round_text {

std::string joined(const Record& list, const std::string& between) {
  std::string out;
  if (!list.is_array()) return out;
  for (const Record& v : list) {
    if (!out.empty()) out += between;
    out += v.is_string() ? v.get<std::string>() : v.dump();
  }
  return out;
}

}  // namespace round_text

/*
 * Each function looks a key up in a save record and writes the mended value into that same record,
 * so code that reads the key afterwards finds the wanted type. `object` returns a reference into
 * its parent, which lets repairs be chained downwards.
 */
#include "core/common/repair.h"

#include <algorithm>
#include <string>

namespace repair {

Record& object(Record& parent, std::string_view key, const std::function<Record()>& fresh) {
  auto it = parent.find(key);
  if (it == parent.end() || !it->is_object()) {
    parent[std::string(key)] = fresh();
    // Looked up again, since `it` is still the end iterator when the key was missing.
    return parent[std::string(key)];
  }
  return *it;
}

int64_t whole(Record& value, std::string_view key, int64_t fallback, int64_t least, int64_t most) {
  int64_t n = fallback;
  auto it = value.find(key);
  // Only a saved number is clamped; `fallback` is stored as given, so it must already lie within
  // `least` and `most`.
  if (it != value.end() && record::is_whole(*it))
    n = std::clamp(record::as_whole(*it), least, most);
  // Written back even when unchanged in value, so a whole real becomes an integer.
  value[std::string(key)] = n;
  return n;
}

void text(Record& value, std::string_view key, std::string_view fallback) {
  auto it = value.find(key);
  if (it == value.end() || !it->is_string()) value[std::string(key)] = std::string(fallback);
}

void boolean(Record& value, std::string_view key, bool fallback) {
  auto it = value.find(key);
  if (it == value.end() || !it->is_boolean()) value[std::string(key)] = fallback;
}

}  // namespace repair

#include "services/record.h"

#include <cmath>

namespace record {

namespace {
constexpr double WHOLE_LIMIT = 9.0e18;  // safely inside int64_t
}

bool is_whole(const Record& value) {
  if (value.is_number_integer()) return true;
  if (!value.is_number_float()) return false;
  const double d = value.get<double>();
  return std::isfinite(d) && std::floor(d) == d && std::fabs(d) < WHOLE_LIMIT;
}

int64_t as_whole(const Record& value) {
  if (value.is_number_unsigned()) return static_cast<int64_t>(value.get<uint64_t>());
  if (value.is_number_integer()) return value.get<int64_t>();
  return static_cast<int64_t>(value.get<double>());
}

Record ints(Record value) {
  if (value.is_object() || value.is_array()) {
    for (auto& item : value) item = ints(std::move(item));
    return value;
  }
  if (value.is_number_float() && is_whole(value)) return Record(as_whole(value));
  return value;
}

int64_t int_or(const Record& value, std::string_view key, int64_t fallback) {
  if (!value.is_object()) return fallback;
  auto it = value.find(key);
  if (it == value.end() || !is_whole(*it)) return fallback;
  return as_whole(*it);
}

double real_or(const Record& value, std::string_view key, double fallback) {
  if (!value.is_object()) return fallback;
  auto it = value.find(key);
  if (it == value.end() || !it->is_number()) return fallback;
  const double d = it->get<double>();
  return std::isfinite(d) ? d : fallback;
}

std::string text_or(const Record& value, std::string_view key, std::string_view fallback) {
  if (!value.is_object()) return std::string(fallback);
  auto it = value.find(key);
  if (it == value.end() || !it->is_string()) return std::string(fallback);
  return it->get<std::string>();
}

bool bool_or(const Record& value, std::string_view key, bool fallback) {
  if (!value.is_object()) return fallback;
  auto it = value.find(key);
  if (it == value.end() || !it->is_boolean()) return fallback;
  return it->get<bool>();
}

}  // namespace record

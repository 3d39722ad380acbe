#include "services/record.h"

#include <cmath>
#include <limits>

namespace record {

namespace {
constexpr double TWO_TO_63 = 9223372036854775808.0;  // one past the largest int64_t
}

bool within_depth(std::string_view text, int max_depth) {
  int depth = 0;
  bool in_string = false;
  bool escaped = false;
  for (const char c : text) {
    if (in_string) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        in_string = false;
      }
      continue;
    }
    switch (c) {
      case '"':
        in_string = true;
        break;
      case '[':
      case '{':
        if (++depth > max_depth) return false;
        break;
      case ']':
      case '}':
        if (depth > 0) --depth;  // an unmatched closer is the parser's to refuse
        break;
      default:
        break;
    }
  }
  return true;
}

Record parse(std::string_view text) {
  if (!within_depth(text)) return Record(Record::value_t::discarded);
  return Record::parse(text, nullptr, /*allow_exceptions=*/false);
}

bool is_whole(const Record& value) {
  if (value.is_number_integer()) return true;
  if (!value.is_number_float()) return false;
  const double d = value.get<double>();
  return std::isfinite(d) && std::floor(d) == d;
}

int64_t as_whole(const Record& value) {
  constexpr int64_t MOST = std::numeric_limits<int64_t>::max();
  constexpr int64_t LEAST = std::numeric_limits<int64_t>::min();
  // Beyond the 64-bit range a number stops at its end instead of wrapping
  // round: a bank of 2^63 is the most glomb there can be, not a debt.
  if (value.is_number_unsigned()) {
    const uint64_t u = value.get<uint64_t>();
    return u > static_cast<uint64_t>(MOST) ? MOST : static_cast<int64_t>(u);
  }
  if (value.is_number_integer()) return value.get<int64_t>();
  const double d = value.get<double>();
  if (std::isnan(d)) return 0;
  if (d >= TWO_TO_63) return MOST;
  if (d < -TWO_TO_63) return LEAST;
  return static_cast<int64_t>(d);
}

Record ints(Record value) {
  if (value.is_object() || value.is_array()) {
    for (auto& item : value) item = ints(std::move(item));
    return value;
  }
  if (value.is_number_float() && is_whole(value)) return Record(as_whole(value));
  // Whole numbers past the 64-bit signed range are held at its top here, so
  // that no reader down the line can wrap them into a negative figure.
  if (value.is_number_unsigned()) return Record(as_whole(value));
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

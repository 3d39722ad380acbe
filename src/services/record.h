#pragma once
// The one JSON type of the program: data files, the save document and saved
// game states. Ordered, so that the key order of a written file survives.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

using Record = nlohmann::ordered_json;

namespace record {

/// Turns every real without a fractional part back into a whole number, at
/// every depth of objects and lists; keys and other values are left alone.
Record ints(Record value);

/// A whole number read from `value[key]`: integers as they are, whole reals
/// converted, anything else (or a missing key, or a non-object) gives `fallback`.
int64_t int_or(const Record& value, std::string_view key, int64_t fallback);

/// A real read from `value[key]`, or `fallback` when missing or not a number.
double real_or(const Record& value, std::string_view key, double fallback);

/// A text read from `value[key]`, or `fallback` when missing or not a string.
std::string text_or(const Record& value, std::string_view key, std::string_view fallback);

/// A boolean read from `value[key]`, or `fallback` when missing or not a boolean.
bool bool_or(const Record& value, std::string_view key, bool fallback);

/// Whether `value` is a number that is a whole number (integer, or a real
/// without a fraction that fits in 64 bits).
bool is_whole(const Record& value);

/// `value` as a whole number; only meaningful when `is_whole(value)`.
int64_t as_whole(const Record& value);

}  // namespace record

#pragma once
// The one JSON type of the program: data files, the save document and saved
// game states. Ordered, so that the key order of a written file survives.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

using Record = nlohmann::ordered_json;

namespace record {

/// How deeply objects and lists may nest in any text the game reads (the
/// save, saved states, data files, scenario values). The game's own files
/// nest a handful of levels; a deeper text is damage, and refusing it before
/// parsing keeps the recursive copies and walks of a document off the end
/// of the stack.
constexpr int MAX_DEPTH = 64;

/// Whether objects and lists in the JSON `text` nest at most `max_depth`
/// deep (brackets inside strings do not count). A linear scan, no recursion.
bool within_depth(std::string_view text, int max_depth = MAX_DEPTH);

/// The JSON `text` parsed, or a discarded value (`is_discarded()`) when it is
/// not valid JSON or nests deeper than `MAX_DEPTH`. Never throws.
Record parse(std::string_view text);

/// Turns every real without a fractional part back into a whole number, at
/// every depth of objects and lists, and holds every whole number to the
/// 64-bit signed range (see `as_whole`); keys and other values are left alone.
Record ints(Record value);

/// A whole number read from `value[key]`: integers as they are (held to the
/// 64-bit range), whole reals converted, anything else (or a missing key, or a non-object) gives
/// `fallback`.
int64_t int_or(const Record& value, std::string_view key, int64_t fallback);

/// A real read from `value[key]`, or `fallback` when missing or not a number.
double real_or(const Record& value, std::string_view key, double fallback);

/// A text read from `value[key]`, or `fallback` when missing or not a string.
std::string text_or(const Record& value, std::string_view key, std::string_view fallback);

/// A boolean read from `value[key]`, or `fallback` when missing or not a boolean.
bool bool_or(const Record& value, std::string_view key, bool fallback);

/// Whether `value` is a number that is a whole number (an integer, or a
/// finite real without a fraction, however large).
bool is_whole(const Record& value);

/// `value` as a whole number, held to the 64-bit range: anything above the
/// largest int64_t gives the largest, anything below the smallest gives the
/// smallest (never a wrap). Only meaningful when `is_whole(value)`.
int64_t as_whole(const Record& value);

}  // namespace record

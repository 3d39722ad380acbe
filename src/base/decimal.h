#pragma once
// Reading a decimal number from text, strictly: an optional minus, digits
// with an optional point and fraction, an optional exponent, and nothing
// else (no spaces, no plus, no hexadecimal, no "inf" or "nan"). The same
// syntax as std::from_chars for double, which older standard libraries lack.
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace decimal_detail {
inline bool is_digit(char c) {
  return c >= '0' && c <= '9';
}
// Advances `i` over a run of digits; whether there was at least one.
inline bool digits(std::string_view text, size_t& i) {
  const size_t from = i;
  while (i < text.size() && is_digit(text[i])) ++i;
  return i > from;
}
}  // namespace decimal_detail

/// The whole of `text` as a finite double, or none when it is not a plain
/// decimal number or lies beyond a double's range.
inline std::optional<double> parse_decimal(std::string_view text) {
  using decimal_detail::digits;
  size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  const bool whole = digits(text, i);
  bool fraction = false;
  if (i < text.size() && text[i] == '.') {
    ++i;
    fraction = digits(text, i);
  }
  if (!whole && !fraction) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    if (!digits(text, i)) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  // The syntax is checked, so strtod reads exactly these characters (the
  // program never changes the C locale, whose point is '.').
  const std::string copy(text);
  errno = 0;
  const double value = std::strtod(copy.c_str(), nullptr);
  if (errno == ERANGE) return std::nullopt;
  return value;
}

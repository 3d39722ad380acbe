#pragma once
// Small text helpers every layer shares: capitals for buttons and titles,
// signed amounts, numbers with separators, and the names of a game's screen.
#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>

namespace text {

/// `s` in capitals (ASCII): "poker" gives "POKER".
inline std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

/// How a signed amount of zero is written: "+0" in the ledger's columns, a
/// plain "0" on a game's own record line.
enum class Zero { plus, plain };

/// "+35", "-20", and zero as `zero` says.
inline std::string signed_num(int64_t n, Zero zero = Zero::plus) {
  if (n > 0 || (n == 0 && zero == Zero::plus)) return "+" + std::to_string(n);
  return std::to_string(n);
}

/// `n` with thousands separators: 1000 -> "1,000", -100000 -> "-100,000".
inline std::string num(int64_t n) {
  // Unsigned, so that the most negative number has an absolute value too.
  const uint64_t v = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  const std::string digits = std::to_string(v);
  std::string out;
  const size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
  out.append(digits, 0, lead);
  for (size_t i = lead; i < digits.size(); i += 3) {
    out += ',';
    out.append(digits, i, 3);
  }
  return n < 0 ? "-" + out : out;
}

/// The scene of a game id, its id with a capital first letter: "poker" gives "Poker".
inline std::string scene_of(std::string_view game) {
  std::string out(game);
  if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
  return out;
}

/// The game id of a scene, the scene's name with a small first letter: "Poker" gives "poker".
inline std::string game_of(std::string_view scene) {
  std::string out(scene);
  if (!out.empty()) out[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[0])));
  return out;
}

}  // namespace text

/*
 * Turns the command line into an `AuditOptions` and builds the usage text. Parsing walks the
 * arguments once from left to right and writes accepted values straight into the caller's struct,
 * so a repeated option keeps its last value while `--game` collects. The first problem ends the
 * walk with a message, and what was written before it stays in the struct. The usage text takes
 * its game names from the audit's own lines, so a new game appears there without a change here.
 */
#include "options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <thread>

#include "base/decimal.h"

namespace {

// The widest line of the usage, its first.
constexpr size_t USAGE_WIDTH = 90;
// Must stay as wide as the column where the options' texts start in `audit_usage` (18 characters,
// up to the text after "--rounds N"), or the wrapped names no longer line up.
constexpr const char* OPTION_INDENT = "                  ";

// The names --game takes, in the audit's order: each family once, then its
// lines where they have names of their own ("dice, dice-pass, dice-field").
std::vector<std::string> game_names(const std::vector<AuditGame>& games) {
  std::vector<std::string> names;
  auto add = [&names](const std::string& name) {
    // A linear search instead of a set, because the order of first appearance has to survive. A
    // game named like its family adds one entry, not two.
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  };
  for (const AuditGame& game : games) {
    add(game.family);
    add(game.name);
  }
  return names;
}

// `words` after `start`, wrapped at the usage's width onto lines that start
// under the options' text.
std::string wrapped(std::string start, const std::vector<std::string>& words) {
  std::string out;
  std::string line = std::move(start);
  for (const std::string& word : words) {
    // The 1 is the space before the word: at a width of 90, a line of 85 characters still takes a
    // word of 4, while a word of 5 starts a new line. Words are not split.
    if (line.size() + 1 + word.size() > USAGE_WIDTH) {
      out += line + "\n";
      line = OPTION_INDENT + word;
    } else {
      line += " " + word;
    }
  }
  return out + line + "\n";
}

// Fewer rounds than this give too few samples for a normal interval to mean much.
constexpr int64_t MIN_ROUNDS = 1000;
// The limits are also spelled out as text in the usage and in the messages of `parse_options`;
// change them together.
constexpr int64_t MAX_ROUNDS = 1'000'000'000'000;
constexpr int64_t MAX_THREADS = 1024;

// Accepts `text` only when the number fills it: "1e6" stops at the "e" and is refused, as are a
// leading space or "+", a value too large for `T`, and a minus sign when `T` is unsigned.
template <typename T>
std::optional<T> whole(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> real(std::string_view text) {
  return parse_decimal(text);
}

std::string quoted(std::string_view text) {
  std::string out(1, '\'');
  out.append(text);
  out.push_back('\'');
  return out;
}

}  // namespace

std::string audit_usage(const std::vector<AuditGame>& games) {
  const std::vector<std::string> names = game_names(games);
  std::vector<std::string> words;
  // Brackets and commas are part of the words, so wrapping cannot part them from a name: two names
  // give "(dice," and "dice-pass);".
  for (size_t i = 0; i < names.size(); ++i)
    words.push_back((i == 0 ? "(" : "") + names[i] + (i + 1 < names.size() ? "," : ");"));
  for (const char* word : {"may", "be", "given", "again"}) words.emplace_back(word);
  // The lines whose rounds are something else than one bet say what.
  std::string rounds_are;
  for (const AuditGame& game : games) {
    if (!game.rounds_are.empty()) rounds_are += "; " + game.name + ": " + game.rounds_are;
  }
  std::string out;
  out += "usage: glomb-audit [--rounds N] [--seed S] [--threads T] [--game NAME]... ";
  out += "[--confidence P]\n";
  out += "                   [--json]\n";
  out += "  --rounds N      rounds a game, 1000 to 1000000000000 (default 1000000";
  out += rounds_are + ")\n";
  out += "  --seed S        whole number of 0 or more (default 1)\n";
  out += "  --threads T     1 to 1024 (default: every core)\n";
  out += wrapped("  --game NAME     only this game or family", words);
  out += "  --confidence P  the interval's level in percent, above 0 and below 100 (default 95)\n";
  out += "  --json          one JSON object instead of the table\n";
  return out;
}

std::optional<std::string> parse_options(int argc, const char* const* argv, AuditOptions& out) {
  // `hardware_concurrency` may return 0 when the count is unknown, hence the floor of 1. Set
  // before the loop so that `--threads` can replace it.
  out.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  for (int i = 1; i < argc; ++i) {
    std::string_view flag = argv[i];
    if (flag == "--json") {
      out.json = true;
      continue;
    }
    // Does not end the walk: a bad argument after `--help` is still reported.
    if (flag == "--help" || flag == "-h") {
      out.help = true;
      continue;
    }
    // Both "--rounds 5" and "--rounds=5".
    std::string_view value;
    bool has_value = false;
    // Cuts at the first "=", so a value may hold more of them. "--json=1" gets here too, is cut to
    // "--json" and then refused as unknown, since that flag takes no value.
    if (const size_t eq = flag.find('='); flag.starts_with("--") && eq != std::string_view::npos) {
      value = flag.substr(eq + 1);
      flag = flag.substr(0, eq);
      has_value = true;
    }
    const bool known = flag == "--rounds" || flag == "--seed" || flag == "--threads" ||
                       flag == "--game" || flag == "--confidence";
    // Checked before a value is fetched, and it lets the last `else` below stand for
    // `--confidence` alone. A new option needs its name here and a branch of its own.
    if (!known) return "unknown argument " + quoted(argv[i]);
    if (!has_value) {
      if (i + 1 >= argc) return std::string(flag) + " needs a value";
      value = argv[++i];
    }
    if (flag == "--rounds") {
      const auto n = whole<int64_t>(value);
      if (!n || *n < MIN_ROUNDS || *n > MAX_ROUNDS)
        return "--rounds needs a whole number from 1000 to 1000000000000, not " + quoted(value);
      out.rounds = *n;
    } else if (flag == "--seed") {
      const auto s = whole<uint64_t>(value);
      if (!s) return "--seed needs a whole number of 0 or more, not " + quoted(value);
      out.seed = *s;
    } else if (flag == "--threads") {
      const auto t = whole<int64_t>(value);
      // The range is checked on the 64-bit value, so the cast to `int` below cannot change it.
      if (!t || *t < 1 || *t > MAX_THREADS)
        return "--threads needs a whole number from 1 to 1024, not " + quoted(value);
      out.threads = static_cast<int>(*t);
    } else if (flag == "--game") {
      if (value.empty()) return "--game needs a game's name";
      out.games.emplace_back(value);
    } else {
      const auto p = real(value);
      // NaN compares false with both bounds, so only `isfinite` stops it. The bounds are left out
      // because 0 gives an interval without width and 100 one without end.
      if (!p || !std::isfinite(*p) || *p <= 0.0 || *p >= 100.0)
        return "--confidence needs a percentage above 0 and below 100, not " + quoted(value);
      out.confidence = *p;
    }
  }
  return std::nullopt;
}

/*
 * Turns the raw argument list into a CommandLine and builds the text of --help. read_command_line
 * comes first: it stores the arguments and fills in the options, and a window size or quit time it
 * cannot use leaves the option as it was and adds a complaint. The two checks then work on that
 * same CommandLine against a screen registry, so they must run after it. The table in app_switches
 * feeds both the check for unknown switches and the help text.
 */
#include "app/shell/command_line.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

#include "base/decimal.h"

namespace {
// A whole side of 1 to MAX_SIDE points, digits only.
std::optional<int> side(std::string_view text) {
  int v = 0;
  const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars stops at the first character it cannot use, so the end is compared too: "540px"
  // would otherwise pass as 540. A number too big for an int comes back as a problem.
  if (problem != std::errc() || end != text.data() + text.size() || text.empty()) return {};
  if (text.front() == '+' || v < 1 || v > CommandLine::MAX_SIDE) return {};
  return v;
}

// Seconds from 0 to MAX_QUIT_AFTER_SECS, a plain decimal number.
std::optional<double> seconds(std::string_view text) {
  const std::optional<double> v = parse_decimal(text);
  if (!v || *v < 0 || *v > CommandLine::MAX_QUIT_AFTER_SECS) return {};
  return v;
}

void read_quit_after(const std::string& arg, CommandLine& line) {
  // 13 is the length of "--quit-after=", so the caller must have matched that prefix already.
  if (const auto secs = seconds(std::string_view(arg).substr(13))) {
    line.options.quit_after_secs = *secs;
    return;
  }
  // Made whole because std::to_string of the double would print 1000000.000000.
  const auto most = static_cast<long long>(CommandLine::MAX_QUIT_AFTER_SECS);
  line.complaints.push_back(arg + ": wants seconds from 0 to " + std::to_string(most) +
                            ", such as 5; running until closed");
}
}  // namespace

const std::vector<Switch>& app_switches() {
  // A switch with no row here draws a complaint from check_switches, unless some screen lists it.
  static const std::vector<Switch> all = {
      {"--window=WIDTHxHEIGHT", "opens a window of that size in points (540x960 by default)"},
      {"--screen=NAME", "opens the screen of that name first (Main by default)"},
      {"--shot=PATH", "saves a picture of the first screen as a PNG file, then quits"},
      {"--quit-after=SECONDS", "quits after that much real time (0: after the first frame)"},
      {"--export-history=FILE", "writes every round on record to FILE as JSON Lines and exits"},
      {"--demo=NAME", "plays on a save and settings of its own, started afresh"},
      {"--keep-save", "with --demo= or --shot=, goes on with the save of the run before"},
      {"--bot=PATH", "with --demo=human, the QA bot plays the scenario file at PATH"},
      {"--nofx", "the game screens play without their animations"},
      {"--help", "prints this list and exits"},
  };
  return all;
}

CommandLine read_command_line(const std::vector<std::string>& args) {
  CommandLine line;
  line.options.args = args;
  bool bot = false, human = false;
  // When a switch is repeated the later one wins, but a malformed --window= or --quit-after= does
  // not undo an earlier good one.
  for (const std::string& arg : args) {
    if (arg == "--help") line.help = true;
    if (arg.starts_with("--screen=")) line.first = arg.substr(9);
    if (arg.starts_with("--bot=")) bot = true;
    if (arg.starts_with("--demo=human")) human = true;
    if (arg.starts_with("--quit-after=")) read_quit_after(arg, line);
    if (!arg.starts_with("--window=")) continue;
    const std::string_view size = std::string_view(arg).substr(9);
    // The first x splits the size: "540x960" gives 540 and 960, while "5x6x7" leaves "6x7" as the
    // height, which `side` refuses.
    const size_t x = size.find('x');
    const auto w = x == std::string_view::npos ? std::nullopt : side(size.substr(0, x));
    const auto h = x == std::string_view::npos ? std::nullopt : side(size.substr(x + 1));
    // Both sides change together or not at all, so "700x0" does not leave a width of 700 behind.
    if (w && h) {
      line.options.width = *w;
      line.options.height = *h;
    } else {
      line.complaints.push_back(arg + ": wants WIDTHxHEIGHT, each 1 to " +
                                std::to_string(CommandLine::MAX_SIDE) + ", such as 540x960; " +
                                "opening at " + std::to_string(line.options.width) + "x" +
                                std::to_string(line.options.height));
    }
  }
  // The main menu takes the bot up only with --demo=human; a scripted run
  // plays on game time, as fast as the machine goes.
  if (bot && !human) {
    line.complaints.push_back("--bot= plays only with --demo=human; no bot this run");
  }
  line.options.virtual_time = bot && human;
  return line;
}

void check_first_screen(CommandLine& line, const ScreenRegistry& registry) {
  if (registry.has(line.first)) return;
  // Built before the fallback below overwrites the name it quotes.
  line.complaints.push_back("--screen=" + line.first + ": no screen of that name; opening " +
                            CommandLine::FIRST_SCREEN);
  line.first = CommandLine::FIRST_SCREEN;
}

void check_switches(CommandLine& line, const ScreenRegistry& registry) {
  auto known = [&registry](const std::string& arg) {
    auto is = [&arg](const Switch& s) { return s.matches(arg); };
    if (std::any_of(app_switches().begin(), app_switches().end(), is)) return true;
    const std::vector<std::string> scenes = registry.names();
    return std::any_of(scenes.begin(), scenes.end(), [&](const std::string& scene) {
      const std::vector<Switch>& own = registry.switches(scene);
      return std::any_of(own.begin(), own.end(), is);
    });
  };
  for (const std::string& arg : line.options.args) {
    if (!known(arg)) line.complaints.push_back(arg + ": no such switch (glomb --help lists them)");
  }
}

namespace {
// One switch a line, `indent` in: its name in a column of `width`, then what it does.
void list(std::string& out, const std::vector<Switch>& switches, size_t indent, size_t width) {
  for (const Switch& s : switches) {
    // The min keeps the unsigned subtraction from wrapping: a name longer than the column gets no
    // padding, only the two spaces.
    out += std::string(indent, ' ') + s.name +
           std::string(width - std::min(width, s.name.size()), ' ') + "  " + s.help + "\n";
  }
}
}  // namespace

std::string usage(const ScreenRegistry& registry) {
  size_t width = 0;
  for (const Switch& s : app_switches()) width = std::max(width, s.name.size());
  std::string out = "glomb [SWITCH...]\n";
  list(out, app_switches(), 2, width);
  out += "\nScreens for --screen=NAME, with the switches each reads:\n";
  for (const std::string& scene : registry.names()) {
    out += "  " + scene + "\n";
    // Two more of indent and two less of width keep the help texts in one column: with a longest
    // app switch of 21 characters, 2 + 21 and 4 + 19 both make 23.
    list(out, registry.switches(scene), 4, width - 2);
  }
  return out;
}

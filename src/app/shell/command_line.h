#pragma once
// The binary's own switches, read before the app starts: --window=WxH,
// --screen=NAME, --bot=PATH and --quit-after=SECONDS (every argument is also
// handed on to the game as a user argument). A switch that cannot be used,
// or that nothing reads (a typing mistake), is named in a complaint and left
// out, so the game still starts: at the default size, on the main menu.
// --help lists every switch, the screens' own too, and starts nothing.
#include <string>
#include <vector>

#include "app/shell/app.h"

struct CommandLine {
  /// The scene shown first when --screen= names none the game has.
  static constexpr const char* FIRST_SCREEN = "Main";
  /// The largest window side accepted, in points.
  static constexpr int MAX_SIDE = 8192;
  /// The longest --quit-after= accepted, in seconds.
  static constexpr double MAX_QUIT_AFTER_SECS = 1000000;

  AppOptions options;
  std::string first = FIRST_SCREEN;
  /// One line for each switch that was left out, for the error stream.
  std::vector<std::string> complaints;
  /// --help was given: print `usage` and start nothing.
  bool help = false;
};

/// The switches the app itself reads, whatever the screen.
const std::vector<Switch>& app_switches();

/// Reads the switches among `args` (the command line without the program's name).
CommandLine read_command_line(const std::vector<std::string>& args);
/// Keeps `line.first` when `registry` can build it, else falls back to the
/// main menu with a complaint.
void check_first_screen(CommandLine& line, const ScreenRegistry& registry);
/// Names in a complaint every argument that is no switch of the app's nor of
/// any screen of `registry`.
void check_switches(CommandLine& line, const ScreenRegistry& registry);
/// The text of --help: the app's switches, then every screen with its own.
std::string usage(const ScreenRegistry& registry);

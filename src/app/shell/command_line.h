#pragma once
// The binary's own switches, read before the app starts: --window=WxH,
// --screen=NAME, --bot=PATH and --quit-after=SECONDS (every argument is also
// handed on to the game as a user argument). A switch that cannot be used is named in a complaint
// and left out, so the game still starts: at the default size, on the main menu.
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
};

/// Reads the switches among `args` (the command line without the program's name).
CommandLine read_command_line(const std::vector<std::string>& args);
/// Keeps `line.first` when `registry` can build it, else falls back to the
/// main menu with a complaint.
void check_first_screen(CommandLine& line, const ScreenRegistry& registry);

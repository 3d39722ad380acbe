#pragma once
// The game's console lines on stdout: "READY <screen>" once a screen is
// built, "SHOT <path>" once its picture is saved. The harness and the QA bot
// listen to them as they are printed.
#include <string>
#include <string_view>

#include "base/signal.h"

class Console {
 public:
  /// Prints the console line "READY " + `name`.
  void ready(std::string_view name);
  /// Prints `line` on stdout and tells the `said` listeners.
  void say(const std::string& line);
  Signal<const std::string&> said;
};

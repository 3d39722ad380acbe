#include "device/console.h"

#include <iostream>

void Console::ready(std::string_view name) {
  say("READY " + std::string(name));
}

void Console::say(const std::string& line) {
  std::cout << line << std::endl;
  said.emit(line);
}

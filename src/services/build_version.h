#pragma once
// The build's version as the game shows it.
#include <string>

/// "v" and the build's version ("v0.1.0").
inline std::string build_version() {
  return std::string("v") + GLOMB_VERSION;
}

#pragma once
// The house odds' figures, kept for the whole run: the data files never
// change while the game runs, and the slot return walks every reel stop.
#include <functional>
#include <map>
#include <string>

struct OddsCache {
  /// Return to the player by game id (-1 when the game has none).
  std::map<std::string, double, std::less<>> rtp;
  /// The odds board's sentence by game id.
  std::map<std::string, std::string, std::less<>> line;
};

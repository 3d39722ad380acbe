#pragma once
// Every game of this build, each as its info/ folder describes it, in the
// order of the odds board. Shared code asks here for what it needs of a game
// rather than keeping a list of ids of its own.
#include <string_view>
#include <vector>

#include "core/common/game_info.h"

class Games {
 public:
  /// Every game, in the order of cmake/games.cmake (the odds board's).
  static const std::vector<GameInfo>& all();
  /// The game of id `id`, or nullptr for an id this build has no game of.
  static const GameInfo* find(std::string_view id);
  /// The free game the yard opens for a broke player (`GameInfo::free_play`),
  /// or nullptr when this build has none.
  static const GameInfo* free_play();
  /// Whether `id` keeps its open hand in the in-play slot.
  static bool keeps_hands(std::string_view id);
};

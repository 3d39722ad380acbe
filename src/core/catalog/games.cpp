#include "core/catalog/games.h"

// Games::all() is written by CMake from the list of games (game_list.cpp).

const GameInfo* Games::find(std::string_view id) {
  for (const GameInfo& game : all())
    if (game.id == id) return &game;
  return nullptr;
}

const GameInfo* Games::free_play() {
  for (const GameInfo& game : all())
    if (game.free_play) return &game;
  return nullptr;
}

bool Games::keeps_hands(std::string_view id) {
  const GameInfo* game = find(id);
  return game && game->hand_glomb;
}

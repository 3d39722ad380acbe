# The games, one line each, in the order the odds board lists them. A game is
# its folder under src/games/ (its screen, and info/ with what the rest of the
# house knows of it) and its line here: the odds board, the ledger, the yard's
# plates, the in-play slot, the audit and the screen list all read the game
# from the list made of these lines.
set(GLOMB_GAMES
  blackjack
  slots
  wheel
  dice
  poker
  claw
  dozer
  salvage
)

# glomb_write_game_list(FILE): the catalog's table, one entry per game of
# GLOMB_GAMES, each from the `<id>_info()` its info/ folder defines.
function(glomb_write_game_list file)
  set(text "// Made by CMake from cmake/games.cmake; edit that list, not this file.\n")
  string(APPEND text "#include \"core/catalog/games.h\"\n\n")
  set(entries "")
  foreach(game ${GLOMB_GAMES})
    string(APPEND text "GameInfo ${game}_info();\n")
    string(APPEND entries "      ${game}_info(),\n")
  endforeach()
  string(APPEND text "\nconst std::vector<GameInfo>& Games::all() {\n")
  string(APPEND text "  static const std::vector<GameInfo> games = {\n${entries}  };\n")
  string(APPEND text "  return games;\n}\n")
  _glomb_write_if_changed(${file} "${text}")
endfunction()

# glomb_write_game_screens(FILE): registers every game's screen by its
# `make_<id>_screen`, with the switches `<id>_switches()` says it reads; the
# game's folder defines both.
function(glomb_write_game_screens file)
  set(text "// Made by CMake from cmake/games.cmake; edit that list, not this file.\n")
  string(APPEND text "#include \"app/shell/screens.h\"\n#include \"base/text.h\"\n")
  string(APPEND text "#include \"device/globals.h\"\n\n")
  set(calls "")
  foreach(game ${GLOMB_GAMES})
    string(APPEND text "std::unique_ptr<Node> make_${game}_screen(Globals&, const Record& pick);\n")
    string(APPEND text "std::vector<Switch> ${game}_switches();\n")
    string(APPEND calls "  registry.add_game(text::scene_of(\"${game}\"), make_${game}_screen,\n")
    string(APPEND calls "                    ${game}_switches());\n")
  endforeach()
  string(APPEND text "\nvoid register_game_screens(ScreenRegistry& registry) {\n${calls}}\n")
  _glomb_write_if_changed(${file} "${text}")
endfunction()

# A generated file is rewritten only when its text changes, so that a new
# configure does not rebuild what includes it.
function(_glomb_write_if_changed file text)
  if(EXISTS ${file})
    file(READ ${file} old)
    if(old STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE ${file} "${text}")
endfunction()

# Every folder under src/games/ is a game of the list or a shared folder:
# a game folder left off the list would build and never be played.
function(glomb_check_game_folders)
  file(GLOB dirs LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/src/games/*)
  foreach(dir ${dirs})
    get_filename_component(name ${dir} NAME)
    if(IS_DIRECTORY ${dir} AND NOT name STREQUAL "common" AND NOT name STREQUAL "cards"
       AND NOT name IN_LIST GLOMB_GAMES)
      message(FATAL_ERROR "src/games/${name} is not in the list of games of cmake/games.cmake")
    endif()
  endforeach()
  foreach(game ${GLOMB_GAMES})
    if(NOT IS_DIRECTORY ${CMAKE_SOURCE_DIR}/src/games/${game}/info)
      message(FATAL_ERROR "the game ${game} of cmake/games.cmake has no folder src/games/${game}/info")
    endif()
  endforeach()
endfunction()

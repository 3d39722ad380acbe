# The two faces come from Debian's font packages; the repository carries no
# font binaries. They are copied into the build's data folder under the names
# that data/fonts.json uses.
set(GLOMB_FONT_DIR ${CMAKE_BINARY_DIR}/data/fonts)
find_file(GLOMB_FONT_HEAVY NAMES LeagueSpartan-Black.otf LeagueSpartan-ExtraBold.otf
  PATHS /usr/share/fonts/truetype/league-spartan /usr/share/fonts/opentype/league-spartan
  PATH_SUFFIXES "" NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_file(GLOMB_FONT_MONO NAMES JetBrainsMono-Bold.ttf JetBrainsMono-Regular.ttf
  PATHS /usr/share/fonts/truetype/jetbrains-mono /usr/share/fonts/opentype/jetbrains-mono
  PATH_SUFFIXES "" NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT GLOMB_FONT_HEAVY OR NOT GLOMB_FONT_MONO)
  message(FATAL_ERROR "Fonts missing: install fonts-league-spartan and fonts-jetbrains-mono")
endif()
add_custom_target(glomb_fonts ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${GLOMB_FONT_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${GLOMB_FONT_HEAVY} ${GLOMB_FONT_DIR}/heavy.otf
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${GLOMB_FONT_MONO} ${GLOMB_FONT_DIR}/mono.ttf
  COMMENT "Copying fonts")

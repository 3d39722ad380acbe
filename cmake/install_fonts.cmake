# Runs at install time, after GLOMB_FONT_DEST (the fonts folder under the
# prefix) and GLOMB_FONT_LINKS ("name=system font file" pairs) are set.
#
# The game's font names become links to the system's font files instead of
# copies: the font packages own them (and their licences), the distribution
# updates them, and the package stays small. A font under the same prefix
# (/usr/share/fonts for a game in /usr) gets a relative link, as Debian asks
# of links inside one top-level folder; elsewhere the link is absolute.
set(final "${CMAKE_INSTALL_PREFIX}/${GLOMB_FONT_DEST}")
set(staged "$ENV{DESTDIR}${final}")
file(MAKE_DIRECTORY "${staged}")
foreach(pair IN LISTS GLOMB_FONT_LINKS)
  string(FIND "${pair}" "=" cut)
  string(SUBSTRING "${pair}" 0 ${cut} name)
  math(EXPR after "${cut} + 1")
  string(SUBSTRING "${pair}" ${after} -1 font)
  string(FIND "${font}" "${CMAKE_INSTALL_PREFIX}/" under)
  if(under EQUAL 0)
    file(RELATIVE_PATH target "${final}" "${font}")
  else()
    set(target "${font}")
  endif()
  message(STATUS "Installing: ${staged}/${name} -> ${target}")
  file(REMOVE "${staged}/${name}")
  file(CREATE_LINK "${target}" "${staged}/${name}" SYMBOLIC)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${staged}/${name}")
endforeach()

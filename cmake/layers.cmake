# glomb_layer(NAME DIR DEPS...): one library per source folder. The folder's
# .cpp files are globbed (not recursing into sub-folders, which are layers of
# their own), so adding a file needs no edit here. A folder without sources
# yet becomes an interface library so that its dependents still link.
#
# Every layer also records its folder and the layers it stands on, so that
# glomb_check_includes() can hold each folder's includes to its own and its
# lower layers' folders.
function(glomb_layer name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  set(layer_deps "")
  foreach(dep ${ARGN})
    if(dep MATCHES "^glomb_")
      list(APPEND layer_deps ${dep})
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY GLOMB_LAYERS ${name})
  set_property(GLOBAL PROPERTY GLOMB_LAYER_DIR_${name} ${dir})
  set_property(GLOBAL PROPERTY GLOMB_LAYER_DEPS_${name} ${layer_deps})
  _glomb_include_folder(${name} include_dir)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${include_dir})
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${include_dir})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# The include folder of a layer: links to its own folder, to the folders of
# the layers it stands on and to base/, and to nothing else, so the compiler
# itself refuses "ui/plate.h" in a rule class. Includes keep reading as paths
# under src/ ("core/cards/deck.h"). The folder's name carries a digest of
# what it links, so a layer that stands on less after a change never finds a
# link left over from before.
function(_glomb_include_folder name out)
  _glomb_allowed_dirs(${name} dirs)
  list(APPEND dirs base)
  list(REMOVE_DUPLICATES dirs)
  list(SORT dirs)
  string(MD5 digest "${dirs}")
  string(SUBSTRING ${digest} 0 8 digest)
  set(folder ${CMAKE_BINARY_DIR}/include/${name}-${digest})
  foreach(dir ${dirs})
    # A folder inside a linked one (a game's info/ inside the game's folder)
    # is reached through that link already.
    set(inside FALSE)
    foreach(other ${dirs})
      string(FIND "${dir}" "${other}/" at)
      if(at EQUAL 0)
        set(inside TRUE)
      endif()
    endforeach()
    if(inside)
      continue()
    endif()
    get_filename_component(parent ${folder}/${dir} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT IS_SYMLINK ${folder}/${dir})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${dir} ${folder}/${dir} SYMBOLIC)
    endif()
  endforeach()
  set(${out} ${folder} PARENT_SCOPE)
endfunction()

# glomb_umbrella(NAME LAYERS...): one name for a group of layers (glomb_core
# for every rule class and progression service), for tools and tests.
function(glomb_umbrella name)
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE ${ARGN})
  set_property(GLOBAL APPEND PROPERTY GLOMB_LAYERS ${name})
  set_property(GLOBAL PROPERTY GLOMB_LAYER_DIR_${name} "")
  set_property(GLOBAL PROPERTY GLOMB_LAYER_DEPS_${name} ${ARGN})
endfunction()

# The folders a layer may include from: its own and, transitively, those of
# the layers it stands on.
function(_glomb_allowed_dirs name out)
  set(todo ${name})
  set(seen "")
  set(dirs "")
  while(todo)
    list(POP_FRONT todo layer)
    if(layer IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${layer})
    get_property(dir GLOBAL PROPERTY GLOMB_LAYER_DIR_${layer})
    if(dir)
      string(REGEX REPLACE "^src/" "" dir ${dir})
      list(APPEND dirs ${dir})
    endif()
    get_property(deps GLOBAL PROPERTY GLOMB_LAYER_DEPS_${layer})
    list(APPEND todo ${deps})
  endwhile()
  set(${out} ${dirs} PARENT_SCOPE)
endfunction()

# glomb_check_includes(): a build step that fails the build when a file
# includes a header of a folder its layer does not stand on (a core file
# reaching up into a screen's header, say), or reaches the game's own headers
# any other way than by their path under src/ in quotes: "../kit/node.h" or
# <services/save.h> would slip past the layers' include folders. Every folder
# with code is read: the layers, base/ and app/, tests/, tools/, bench/ and
# fuzz/ (whose own includes the compiler fences by what each program links).
function(glomb_check_includes)
  get_property(layers GLOBAL PROPERTY GLOMB_LAYERS)
  set(rules "")
  set(all_dirs "")
  foreach(layer ${layers})
    get_property(dir GLOBAL PROPERTY GLOMB_LAYER_DIR_${layer})
    if(NOT dir)
      continue()
    endif()
    string(REGEX REPLACE "^src/" "" short ${dir})
    list(APPEND all_dirs ${short})
    _glomb_allowed_dirs(${layer} allowed)
    string(REPLACE ";" "|" allowed_text "${allowed}")
    string(APPEND rules "list(APPEND GLOMB_RULES \"${short}=${allowed_text}\")\n")
  endforeach()
  # base/ stands on nothing; app/ (main) on every layer.
  string(APPEND rules "list(APPEND GLOMB_RULES \"base=base\")\n")
  string(REPLACE ";" "|" all_dirs_text "${all_dirs}")
  string(APPEND rules "list(APPEND GLOMB_RULES \"app=${all_dirs_text}\")\n")
  string(APPEND rules "set(GLOMB_LAYER_FOLDERS \"${all_dirs_text}\")\n")
  set(rule_file ${CMAKE_BINARY_DIR}/include_rules.cmake)
  file(WRITE ${rule_file} "${rules}")
  set(all_sources "")
  foreach(top src tests tools bench fuzz)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${top}/*.h
      ${CMAKE_SOURCE_DIR}/${top}/*.cpp)
    list(APPEND all_sources ${files})
  endforeach()
  set(stamp ${CMAKE_BINARY_DIR}/include_check.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DRULES=${rule_file} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
      -DSTAMP=${stamp} -P ${CMAKE_SOURCE_DIR}/cmake/check_includes.cmake
    DEPENDS ${all_sources} ${rule_file} ${CMAKE_SOURCE_DIR}/cmake/check_includes.cmake
    COMMENT "Checking that every file includes only its own and lower layers, by path")
  add_custom_target(glomb_include_check ALL DEPENDS ${stamp})
  foreach(layer ${layers})
    get_target_property(type ${layer} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      add_dependencies(${layer} glomb_include_check)
    endif()
  endforeach()
endfunction()

# glomb_test_dir(DIR LIBS ...): one GoogleTest program for every *_test.cpp
# in tests/DIR, registered test by test with CTest. One program per folder
# rather than per file keeps the sanitizer build's links (and its disk) small.
function(glomb_test_dir dir)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*_test.cpp)
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" target ${dir}_tests)
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main glomb_testing)
  add_dependencies(${target} glomb_data)
  # Property tests draw their cases from a fixed seed under CTest, so a run
  # passes or fails the same on every machine; run a test program by hand
  # (or with RC_PARAMS of your own) to search from a fresh seed.
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 120 PROPERTIES
    ENVIRONMENT "GLOMB_DATA=${GLOMB_DATA_DIR}"
    ENVIRONMENT_MODIFICATION "RC_PARAMS=set:seed=20270103")
endfunction()

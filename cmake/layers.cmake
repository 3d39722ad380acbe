# glomb_layer(NAME DIR DEPS...): one library per source folder. The folder's
# .cpp files are globbed (not recursing into sub-folders, which are layers of
# their own), so adding a file needs no edit here. A folder without sources
# yet becomes an interface library so that its dependents still link.
function(glomb_layer name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# glomb_test_dir(DIR LIBS ... [DEFINES ...] [DEPENDS ...]): one GoogleTest
# program per *_test.cpp of tests/DIR, registered with CTest; DEFINES are
# compile definitions and DEPENDS targets built before each program.
function(glomb_test_dir dir)
  cmake_parse_arguments(T "" "" "LIBS;DEFINES;DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*_test.cpp)
  foreach(src ${sources})
    get_filename_component(stem ${src} NAME_WE)
    set(target ${dir}_${stem})
    add_executable(${target} ${src})
    target_link_libraries(${target} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main glomb_testing)
    add_dependencies(${target} glomb_data ${T_DEPENDS})
    if(T_DEFINES)
      target_compile_definitions(${target} PRIVATE ${T_DEFINES})
    endif()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT
      "GLOMB_DATA=${GLOMB_DATA_DIR}")
  endforeach()
endfunction()

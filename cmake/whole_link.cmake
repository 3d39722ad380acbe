# With GLOMB_LTO: a program linked from every object file of every layer, so
# that the link-time optimiser compares each type's definitions across the
# whole game and fails on two different types of one name (a one-definition
# violation the ordinary link lets through, since each program pulls in only
# the objects it needs).
function(glomb_whole_link)
  get_property(layers GLOBAL PROPERTY GLOMB_LAYERS)
  set(archives "")
  foreach(layer ${layers})
    get_target_property(type ${layer} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      list(APPEND archives $<TARGET_FILE:${layer}>)
    endif()
  endforeach()
  add_executable(glomb_whole_link ${CMAKE_SOURCE_DIR}/cmake/whole_link.cpp)
  target_link_libraries(glomb_whole_link PRIVATE
    -Wl,--whole-archive ${archives} -Wl,--no-whole-archive glomb_shell)
  foreach(layer ${layers})
    get_target_property(type ${layer} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      add_dependencies(glomb_whole_link ${layer})
    endif()
  endforeach()
endfunction()

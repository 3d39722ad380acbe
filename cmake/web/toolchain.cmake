# Emscripten's own toolchain file, with the compiler's versions handed in
# from outside. CMake reads a toolchain file again for every configure check,
# and Emscripten's asks the compiler for its versions each time (two runs of
# emcc per check, most of a library's configure time); scripts/web.sh asks
# once and passes the answers in the environment, which every check sees.
if(DEFINED ENV{GLOMB_EMCC_CLANG_VERSION} AND DEFINED ENV{GLOMB_EMSCRIPTEN_VERSION})
  set(CMAKE_C_COMPILER_VERSION "$ENV{GLOMB_EMCC_CLANG_VERSION}")
  set(CMAKE_CXX_COMPILER_VERSION "$ENV{GLOMB_EMCC_CLANG_VERSION}")
  set(EMSCRIPTEN_VERSION "$ENV{GLOMB_EMSCRIPTEN_VERSION}")
endif()
if(NOT DEFINED ENV{GLOMB_EMSCRIPTEN_TOOLCHAIN})
  message(FATAL_ERROR "GLOMB_EMSCRIPTEN_TOOLCHAIN is not set: configure through scripts/web.sh")
endif()
include("$ENV{GLOMB_EMSCRIPTEN_TOOLCHAIN}")

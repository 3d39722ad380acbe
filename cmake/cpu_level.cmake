# The instruction set the native build targets. The rule classes lean on
# popcount and bit scans (hand ranking, rank masks); without a level that has
# them every popcount is a library call. Only native x86-64 and 64-bit ARM
# builds with GCC or Clang get a -march: a cross build for the browser
# (Emscripten) or any other target keeps the compiler's portable default, and
# so does a compiler that does not know the flag.
include(CheckCXXCompilerFlag)
set(GLOMB_CPU_FLAG "")
if(GLOMB_CPU_LEVEL AND NOT EMSCRIPTEN AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
    set(candidate "-march=x86-64-v2")
  elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64|ARM64)$")
    set(candidate "-march=armv8.2-a")
  endif()
  if(candidate)
    check_cxx_compiler_flag(${candidate} GLOMB_CPU_FLAG_WORKS)
    if(GLOMB_CPU_FLAG_WORKS)
      set(GLOMB_CPU_FLAG ${candidate})
      add_compile_options(${candidate})
    endif()
  endif()
endif()
if(GLOMB_CPU_FLAG)
  message(STATUS "CPU level: ${GLOMB_CPU_FLAG}")
else()
  message(STATUS "CPU level: the compiler's portable default")
endif()

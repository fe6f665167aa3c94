# Project code builds with warnings as errors; third-party headers come in as system headers.
function(tavo_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual -Wimplicit-fallthrough -Werror
    $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>)
endfunction()

# GCC 12 reports impossible overlapping copies inside std::string when it inlines
# string concatenation at -O3 (GCC bug 105329); tests and benchmarks concatenate strings freely.
# Only for that compiler's optimised builds of test and benchmark code: product code keeps it.
function(tavo_test_warnings target)
  tavo_warnings(${target})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-Wno-restrict>)
  endif()
endfunction()

# Project code builds with warnings as errors; third-party headers come in as system headers.
# -Wshadow=local is GCC's; clang (the fuzz build) has no such option.
function(tavo_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local> -Wnon-virtual-dtor -Woverloaded-virtual
    -Wimplicit-fallthrough -Werror)
endfunction()

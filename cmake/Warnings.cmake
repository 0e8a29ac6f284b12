# Our own code builds warning-free; library headers come in as SYSTEM includes.
function(hunter_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Werror)
  # GCC 12 at -O3 reports impossible overlaps inside the standard library's own string copies
  # (a known false -Wrestrict); later releases do not, so only GCC 12 goes without it.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

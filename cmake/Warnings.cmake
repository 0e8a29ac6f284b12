# Our own code builds warning-free; library headers come in as SYSTEM includes.
function(hunter_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Werror)
endfunction()

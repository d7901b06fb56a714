# The warnings every build of the game's own code turns on (desktop, sanitizer, fuzz, web, tools), as
# errors. Third-party headers come in as SYSTEM include directories, so their warnings do not count.
# GCC and clang spell all of these alike.
option(VELNA_WERROR "Treat warnings in the game's own code as errors" ON)

set(VELNA_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wnull-dereference
    -Wold-style-cast)
if(VELNA_WERROR)
    list(APPEND VELNA_WARNINGS -Werror)
endif()
add_compile_options(${VELNA_WARNINGS})

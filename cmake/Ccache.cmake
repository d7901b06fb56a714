# A second build on the same machine (another build folder, a fresh clone, CI again) compiles only what
# changed: ccache serves the rest. Include before the first target; a launcher given on the command
# line wins.
find_program(VELNA_CCACHE ccache)
if(VELNA_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${VELNA_CCACHE})
endif()

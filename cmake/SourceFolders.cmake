# The game's source folders under src/, one list for the desktop, web and fuzz builds and the include
# check. The layers run from the bottom up: a folder includes headers of its own layer and of the layers
# under it, never of one above (tests/layering/CheckIncludes.cmake enforces it).
get_filename_component(VELNA_SRC "${CMAKE_CURRENT_LIST_DIR}/../src" ABSOLUTE)

set(VELNA_LAYERS engine kinds presentation core scenes app backend hosts)
set(VELNA_LAYER_engine platform)                   # the engine: objects, scenes, time, input, files
set(VELNA_LAYER_kinds kinds)                       # what each kind and theme looks like
set(VELNA_LAYER_presentation presentation)         # camera, sound and music
set(VELNA_LAYER_core board editor player enemies bonuses render input ui services bot)  # the rules; they call each other
set(VELNA_LAYER_scenes scenes)                     # builds each scene's objects
set(VELNA_LAYER_app app)                           # command line, sim, bench, attract mode
set(VELNA_LAYER_backend backend/gl backend/al)     # renderer and sound device, shared by the hosts
set(VELNA_LAYER_hosts backend/desktop backend/web) # a window and its main loop, one per platform

set(VELNA_ENGINE_DIRS ${VELNA_LAYER_engine})
set(VELNA_GAME_DIRS ${VELNA_LAYER_kinds} ${VELNA_LAYER_presentation} ${VELNA_LAYER_core} ${VELNA_LAYER_scenes})
set(VELNA_APP_DIRS ${VELNA_LAYER_app})
set(VELNA_BACKEND_DIRS ${VELNA_LAYER_backend})
set(VELNA_DESKTOP_DIRS backend/desktop)
set(VELNA_WEB_DIRS backend/web)

# velna_sources(out dir...): the .cpp files of these source folders.
function(velna_sources out)
    set(files)
    foreach(dir IN LISTS ARGN)
        file(GLOB dir_sources CONFIGURE_DEPENDS "${VELNA_SRC}/${dir}/*.cpp")
        list(APPEND files ${dir_sources})
    endforeach()
    set(${out} ${files} PARENT_SCOPE)
endfunction()

# velna_source_files(out file...): these files under src/, each in one of the game's source folders.
function(velna_source_files out)
    set(all_dirs)
    foreach(layer IN LISTS VELNA_LAYERS)
        list(APPEND all_dirs ${VELNA_LAYER_${layer}})
    endforeach()
    set(files)
    foreach(file IN LISTS ARGN)
        get_filename_component(dir "${file}" DIRECTORY)
        if(NOT dir IN_LIST all_dirs)
            message(FATAL_ERROR "${file} is not in one of the game's source folders (cmake/SourceFolders.cmake)")
        endif()
        list(APPEND files "${VELNA_SRC}/${file}")
    endforeach()
    set(${out} ${files} PARENT_SCOPE)
endfunction()

# Fails when a source folder includes a header of a layer above its own (the layers and their folders are
# in cmake/SourceFolders.cmake), when code outside the backend includes SDL, GL or OpenAL headers, or when
# the renderer or the sound code (shared with the browser host) includes SDL or the web toolchain's own
# headers. Folders of one layer may include each other: the rules call each other.
# Run as: cmake -DSRC=<src dir> -P CheckIncludes.cmake
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/SourceFolders.cmake")

# The includes the order does not allow but the build needs, as "<file under src> <folder it includes>".
set(allowed_upward
    "app/main.cpp backend/desktop"  # the desktop executable's entry point, linked with the host
)

set(engine_pattern "#[ \t]*include[ \t]*[<\"](SDL|epoxy/|GL/|GLES|AL/|al\\.h|alc\\.h)")
set(sdl_pattern "#[ \t]*include[ \t]*[<\"](SDL|emscripten)")
set(game_include_pattern "#[ \t]*include[ \t]*\"[^\"]+\"")

function(check_dir dir pattern what)
    file(GLOB_RECURSE files "${dir}/*.h" "${dir}/*.cpp")
    foreach(f IN LISTS files)
        file(STRINGS "${f}" hits REGEX "${pattern}")
        if(hits)
            message(SEND_ERROR "${f} includes ${what}: ${hits}")
        endif()
    endforeach()
endfunction()

# The layer number of every source folder, lowest first.
set(folders)
set(rank 0)
foreach(layer IN LISTS VELNA_LAYERS)
    foreach(folder IN LISTS VELNA_LAYER_${layer})
        list(APPEND folders ${folder})
        set(rank_${folder} ${rank})
        set(layer_${folder} ${layer})
    endforeach()
    math(EXPR rank "${rank} + 1")
endforeach()

# The source folder a path under src/ lies in, the deepest that matches; empty for none.
function(folder_of path out)
    set(found "")
    foreach(folder IN LISTS folders)
        string(LENGTH "${folder}" length)
        string(LENGTH "${found}" found_length)
        if(path MATCHES "^${folder}/" AND length GREATER found_length)
            set(found ${folder})
        endif()
    endforeach()
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

function(check_order)
    file(GLOB_RECURSE files RELATIVE "${SRC}" "${SRC}/*.h" "${SRC}/*.cpp")
    foreach(f IN LISTS files)
        folder_of("${f}" from)
        if(NOT from)
            message(SEND_ERROR "${SRC}/${f} is in no layer: add its folder to cmake/SourceFolders.cmake")
            continue()
        endif()
        file(STRINGS "${SRC}/${f}" includes REGEX "${game_include_pattern}")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE ".*\"([^\"]+)\".*" "\\1" header "${line}")
            folder_of("${header}" to)
            if(to AND rank_${to} GREATER rank_${from} AND NOT "${f} ${to}" IN_LIST allowed_upward)
                message(SEND_ERROR "${SRC}/${f} includes ${header}: the ${layer_${from}} layer (${from}) "
                                   "may not include the ${layer_${to}} layer (${to}) above it")
            endif()
        endforeach()
    endforeach()
endfunction()

check_order()
file(GLOB top_dirs LIST_DIRECTORIES true "${SRC}/*")
foreach(d IN LISTS top_dirs)
    if(IS_DIRECTORY "${d}" AND NOT d MATCHES "/backend$")
        check_dir("${d}" "${engine_pattern}" "a window, GL or sound header")
    endif()
endforeach()
check_dir("${SRC}/backend/gl" "${sdl_pattern}" "an SDL or emscripten header")
check_dir("${SRC}/backend/al" "${sdl_pattern}" "an SDL or emscripten header")

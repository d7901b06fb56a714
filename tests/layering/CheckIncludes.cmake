# Fails when code outside the backend includes SDL, GL or OpenAL headers, or when the renderer or the
# sound code (shared with the browser host) includes SDL or the web toolchain's own headers.
# Run as: cmake -DSRC=<src dir> -P CheckIncludes.cmake
set(engine_pattern "#[ \t]*include[ \t]*[<\"](SDL|epoxy/|GL/|GLES|AL/|al\\.h|alc\\.h)")
set(sdl_pattern "#[ \t]*include[ \t]*[<\"](SDL|emscripten)")

function(check_dir dir pattern what)
    file(GLOB_RECURSE files "${dir}/*.h" "${dir}/*.cpp")
    foreach(f IN LISTS files)
        file(STRINGS "${f}" hits REGEX "${pattern}")
        if(hits)
            message(SEND_ERROR "${f} includes ${what}: ${hits}")
        endif()
    endforeach()
endfunction()

file(GLOB top_dirs LIST_DIRECTORIES true "${SRC}/*")
foreach(d IN LISTS top_dirs)
    if(IS_DIRECTORY "${d}" AND NOT d MATCHES "/backend$")
        check_dir("${d}" "${engine_pattern}" "a window, GL or sound header")
    endif()
endforeach()
check_dir("${SRC}/backend/gl" "${sdl_pattern}" "an SDL or emscripten header")
check_dir("${SRC}/backend/al" "${sdl_pattern}" "an SDL or emscripten header")

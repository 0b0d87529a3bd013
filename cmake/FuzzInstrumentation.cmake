# vantor_instrument_libraries_for_fuzzing(<folder>...)
#
# Gives every static library defined under the named source folders (and
# their subfolders) libFuzzer's coverage instrumentation, so that the fuzz
# targets see the edges and comparisons of the code they drive instead of
# only their own few lines. Libraries are found rather than listed, so a new
# library is instrumented without touching this file.
#
# The instrumented code calls the coverage hooks; every program linking such
# a library gets them from the sanitizer runtimes (or from libFuzzer in the
# fuzz targets) through the library's own link option, so test programs and
# tools link unchanged and stay uninstrumented themselves.
#
# Component libraries loaded at run time (MODULE) are left alone: no fuzz
# target loads them, and the PNG component's decoder reaches its fuzz target
# as sources compiled with the target's own instrumentation.
function(vantor_instrument_libraries_for_fuzzing)
    set(folders ${ARGN})
    set(libraries)
    while(folders)
        list(POP_FRONT folders folder)
        get_filename_component(folder "${folder}" ABSOLUTE BASE_DIR "${PROJECT_SOURCE_DIR}")
        get_property(targets DIRECTORY "${folder}" PROPERTY BUILDSYSTEM_TARGETS)
        foreach(target IN LISTS targets)
            get_target_property(type ${target} TYPE)
            if(type STREQUAL "STATIC_LIBRARY")
                list(APPEND libraries ${target})
            endif()
        endforeach()
        get_property(subfolders DIRECTORY "${folder}" PROPERTY SUBDIRECTORIES)
        list(APPEND folders ${subfolders})
    endwhile()

    foreach(library IN LISTS libraries)
        target_compile_options(${library} PRIVATE -fsanitize=fuzzer-no-link)
        target_link_options(${library} INTERFACE -fsanitize=fuzzer-no-link)
    endforeach()
    list(JOIN libraries ", " names)
    message(STATUS "Fuzzing coverage in: ${names}")
endfunction()

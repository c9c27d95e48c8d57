# Programs that exercise the plug-in (tests, benchmarks, tools, fuzzers) link the very static
# library that every plug-in format links, so they run the code a host loads. That library keeps
# JUCE's module headers and configuration private, so they are re-exported here by hand: a
# mismatch in JUCE's configuration macros between the two sides would break the ABI.
function (fyrel_link_shared_code target)
    target_link_libraries (${target} PRIVATE FyrelSaturator)
    target_include_directories (${target} PRIVATE
        $<TARGET_PROPERTY:FyrelSaturator,INCLUDE_DIRECTORIES>)
    target_compile_definitions (${target} PRIVATE
        $<TARGET_PROPERTY:FyrelSaturator,COMPILE_DEFINITIONS>)
    target_compile_options (${target} PRIVATE
        $<TARGET_PROPERTY:FyrelSaturator,COMPILE_OPTIONS>)
endfunction()

# Adds every child folder of the current folder that has a CMakeLists.txt, in name order, so a
# new test program, tool or fuzz target needs no edit outside its own folder.
function (fyrel_add_child_folders)
    file (GLOB children LIST_DIRECTORIES true RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*")
    list (SORT children)

    foreach (child ${children})
        if (NOT child IN_LIST ARGN AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt")
            add_subdirectory (${child})
        endif()
    endforeach()
endfunction()

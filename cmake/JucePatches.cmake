# Debian's JUCE 7.0.5 with the few mends this product needs that the version lacks. Each patch in
# cmake/patches says at its head what it mends and why. The patched copy of a module lives in the
# build folder, and the module's plug-in wrapper targets compile it in place of the installed one.

# Patches juce_audio_plugin_client and has the plug-in's targets of the given formats compile
# their wrappers from the patched copy.
function (fyrel_patch_juce_plugin_client plugin)
    set (module juce_audio_plugin_client)
    set (pristine "${JUCE_MODULES_DIR}/${module}")
    set (staging "${CMAKE_BINARY_DIR}/patched-juce/staging")
    set (patched "${CMAKE_BINARY_DIR}/patched-juce/${module}")

    file (GLOB patches "${PROJECT_SOURCE_DIR}/cmake/patches/${module}-*.patch")
    list (SORT patches)
    set_property (DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${patches})
    find_program (fyrelPatchProgram patch REQUIRED)

    file (REMOVE_RECURSE "${staging}")
    file (COPY "${pristine}" DESTINATION "${staging}")

    foreach (patchFile IN LISTS patches)
        execute_process (
            COMMAND "${fyrelPatchProgram}" --batch --forward --quiet -p1 -d "${staging}/${module}" -i "${patchFile}"
            RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)

        if (NOT result EQUAL 0)
            message (FATAL_ERROR "${patchFile} does not apply to ${pristine}:\n${output}")
        endif()
    endforeach()

    # Only files whose text changed are written, so a new configure rebuilds nothing.
    file (GLOB_RECURSE files RELATIVE "${staging}/${module}" "${staging}/${module}/*")

    foreach (file IN LISTS files)
        get_filename_component (folder "${patched}/${file}" DIRECTORY)
        file (MAKE_DIRECTORY "${folder}")
        file (COPY_FILE "${staging}/${module}/${file}" "${patched}/${file}" ONLY_IF_DIFFERENT)
    endforeach()

    file (REMOVE_RECURSE "${staging}")

    foreach (format IN LISTS ARGN)
        set (wrapper "juce_audio_plugin_client_${format}")
        get_target_property (sources ${wrapper} INTERFACE_SOURCES)
        list (TRANSFORM sources REPLACE "^${pristine}/" "${patched}/")
        set_target_properties (${wrapper} PROPERTIES INTERFACE_SOURCES "${sources}")

        # The module's own headers come from the same copy, or a header reached both ways would
        # be two files to the compiler.
        target_include_directories (${plugin}_${format} BEFORE PRIVATE "${CMAKE_BINARY_DIR}/patched-juce")
    endforeach()
endfunction()

# Debian's JUCE 7.0.5 with the few mends this product needs that the version lacks. Each patch in
# cmake/patches, named after its module, says at its head what it mends and why. The patched copy
# of a module lives in the build folder, and the targets that compile the module's sources compile
# the copy's instead.

# Copies a module into the build folder with its patches applied, and sets the variable named by
# `folder` to the folder that holds the copy (the copy is `<folder>/<module>`).
function (fyrel_patched_juce_module module folder)
    set (pristine "${JUCE_MODULES_DIR}/${module}")
    set (copies "${CMAKE_BINARY_DIR}/patched-juce")
    set (staging "${copies}/staging")
    set (patched "${copies}/${module}")

    file (GLOB patches "${PROJECT_SOURCE_DIR}/cmake/patches/${module}-*.patch")
    list (SORT patches)
    set_property (DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${patches})
    find_program (fyrelPatchProgram patch REQUIRED)

    file (REMOVE_RECURSE "${staging}")
    file (COPY "${pristine}" DESTINATION "${staging}")

    # Each hunk must apply exactly where it was made. No fuzz: its context must match unchanged.
    # And no offset: patch applies a hunk whose context it finds at other lines without failing,
    # and says so only in a line "Hunk #N succeeded at M (offset K lines)". Without --verbose it
    # prints a "Hunk #" line only for a hunk that did not apply exactly, so any such line fails
    # the configure (read in the C locale, where patch words it so). Lines of the module that no
    # hunk names or holds as context are not checked: a change there that moves no hunk goes
    # unseen.
    foreach (patchFile IN LISTS patches)
        execute_process (
            COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C
                    "${fyrelPatchProgram}" --batch --forward --fuzz=0 -p1 -d "${staging}/${module}" -i "${patchFile}"
            RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)

        if (NOT result EQUAL 0 OR output MATCHES "Hunk #")
            message (FATAL_ERROR "${patchFile} does not apply exactly, at the lines it names, to ${pristine}:\n${output}")
        endif()
    endforeach()

    # Only files whose text changed are written, so a new configure rebuilds nothing.
    file (GLOB_RECURSE files RELATIVE "${staging}/${module}" "${staging}/${module}/*")

    foreach (file IN LISTS files)
        get_filename_component (fileFolder "${patched}/${file}" DIRECTORY)
        file (MAKE_DIRECTORY "${fileFolder}")
        file (COPY_FILE "${staging}/${module}/${file}" "${patched}/${file}" ONLY_IF_DIFFERENT)
    endforeach()

    file (REMOVE_RECURSE "${staging}")
    set (${folder} "${copies}" PARENT_SCOPE)
endfunction()

# Has every consumer of a JUCE library target compile the patched copy's sources.
function (fyrel_compile_patched_sources target module copies)
    get_target_property (sources ${target} INTERFACE_SOURCES)
    list (TRANSFORM sources REPLACE "^${JUCE_MODULES_DIR}/${module}/" "${copies}/${module}/")
    set_target_properties (${target} PROPERTIES INTERFACE_SOURCES "${sources}")
endfunction()

# The plug-in's targets of the given formats compile their wrappers from the patched copy of
# juce_audio_plugin_client, and every target compiles juce_gui_basics from its patched copy.
function (fyrel_patch_juce plugin)
    fyrel_patched_juce_module (juce_gui_basics copies)
    fyrel_compile_patched_sources (juce_gui_basics juce_gui_basics "${copies}")

    fyrel_patched_juce_module (juce_audio_plugin_client copies)

    foreach (format IN LISTS ARGN)
        fyrel_compile_patched_sources (juce_audio_plugin_client_${format} juce_audio_plugin_client "${copies}")

        # The wrapper's own headers come from the same copy, or a header reached both ways would
        # be two files to the compiler.
        target_include_directories (${plugin}_${format} BEFORE PRIVATE "${copies}")
    endforeach()
endfunction()

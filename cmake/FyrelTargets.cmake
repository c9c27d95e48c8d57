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

# Where the build leaves the VST3 bundle and the folder holding the LV2 bundle, for the hosts of
# our own that load them.
set (fyrelVst3Bundle "$<TARGET_FILE_DIR:FyrelSaturator_VST3>/../..")
set (fyrelLv2Folder "$<TARGET_FILE_DIR:FyrelSaturator_LV2>/..")

# A host of our own for the built plug-in: a JUCE program with JUCE's VST3 and LV2 hosting, a
# configuration the plug-in itself must not carry, and GoogleTest. It is built after both bundles,
# and CTest runs it once per format as <testPrefix>.VST3 and <testPrefix>.LV2.
function (fyrel_add_plugin_host target testPrefix)
    target_compile_definitions (${target} PRIVATE
        JUCE_PLUGINHOST_VST3=1
        JUCE_PLUGINHOST_LV2=1
        JUCE_PLUGINHOST_LADSPA=0
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        JUCE_USE_FLAC=0
        JUCE_USE_OGGVORBIS=0
        JUCE_MODAL_LOOPS_PERMITTED=1)

    target_compile_options (${target} PRIVATE ${fyrelHostedLv2SanitizerFlags})

    target_link_libraries (${target} PRIVATE
        juce::juce_audio_processors
        juce::juce_audio_utils
        juce::juce_recommended_config_flags
        GTest::gtest)

    add_dependencies (${target} FyrelSaturator_VST3 FyrelSaturator_LV2)

    add_test (NAME ${testPrefix}.VST3 COMMAND ${target} --format VST3 --plugin "${fyrelVst3Bundle}")
    add_test (NAME ${testPrefix}.LV2 COMMAND ${target} --format LV2 --plugin "${fyrelLv2Folder}")
    set_tests_properties (${testPrefix}.VST3 ${testPrefix}.LV2 PROPERTIES ENVIRONMENT "QUARLE_NO_UPDATE_CHECK=1")
endfunction()

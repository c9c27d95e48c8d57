# Our own code builds with a strict warning set; JUCE's sources keep their own flags, because
# GCC 12 reports false positives deep inside them that we cannot fix.
set (fyrelWarningFlags
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
    -Wcast-align -Wunused -Wconversion -Wsign-conversion -Wnull-dereference -Wdouble-promotion
    -Wformat=2 -Wimplicit-fallthrough)

# JUCE's headers are seen as system headers from our files, so the strict set judges our code only.
list (APPEND fyrelWarningFlags -isystem "${JUCE_MODULES_DIR}")

if (CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    list (APPEND fyrelWarningFlags -Wmisleading-indentation -Wduplicated-cond -Wlogical-op)
endif()

set (fyrelOwnCodeFlags ${fyrelWarningFlags})

# libFuzzer steers by the coverage of the code it exercises, and most of that code lives in the
# shared library rather than in the fuzz targets: all of our code carries the coverage hooks.
if (FYREL_FUZZ)
    list (APPEND fyrelOwnCodeFlags -fsanitize=fuzzer-no-link)
endif()

# Adds our sources to a target and gives them the strict warnings.
function (fyrel_add_sources target)
    set (files ${ARGN})
    list (TRANSFORM files PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/" REGEX "^[^/]")
    target_sources (${target} PRIVATE ${files})
    set_source_files_properties (${files} TARGET_DIRECTORY ${target}
        PROPERTIES COMPILE_OPTIONS "${fyrelOwnCodeFlags}")
endfunction()

# Fails, naming each offending line, when a file under toolkit/ or presets/ includes a header from
# plugin/ or editor/. A record the product shares with a library is declared on the library's side.
#   cmake -DSOURCE_DIR=<repository> -P CheckLibraryIncludes.cmake

file (GLOB_RECURSE libraryFiles
    "${SOURCE_DIR}/toolkit/*.h" "${SOURCE_DIR}/toolkit/*.cpp"
    "${SOURCE_DIR}/presets/*.h" "${SOURCE_DIR}/presets/*.cpp")

if (NOT libraryFiles)
    message (FATAL_ERROR "no library sources under ${SOURCE_DIR}")
endif()

set (offences "")

foreach (file ${libraryFiles})
    file (STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](\\.\\./)*(plugin|editor)/")

    foreach (line ${lines})
        file (RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
        string (APPEND offences "\n  ${shown}: ${line}")
    endforeach()
endforeach()

if (offences)
    message (FATAL_ERROR "the maker's libraries include from the product:${offences}")
endif()

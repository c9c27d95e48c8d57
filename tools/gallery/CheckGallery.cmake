# Runs the gallery into OUTPUT and checks that every page it lists was written as a PNG file.
execute_process (COMMAND "${GALLERY}" --list
    OUTPUT_VARIABLE expected RESULT_VARIABLE listed)

if (NOT listed EQUAL 0)
    message (FATAL_ERROR "the gallery could not list its pages (${listed})")
endif()

string (STRIP "${expected}" expected)
string (REPLACE "\n" ";" expected "${expected}")

if (expected STREQUAL "")
    message (FATAL_ERROR "the gallery has no pages")
endif()

file (REMOVE_RECURSE "${OUTPUT}")
execute_process (COMMAND "${GALLERY}" "${OUTPUT}"
    OUTPUT_VARIABLE written ERROR_VARIABLE problems RESULT_VARIABLE status)
message ("${written}")

if (NOT status EQUAL 0)
    message (FATAL_ERROR "the gallery failed (${status}): ${problems}")
endif()

foreach (name IN LISTS expected)
    set (path "${OUTPUT}/${name}")

    if (NOT EXISTS "${path}")
        message (FATAL_ERROR "missing: ${path}")
    endif()

    file (SIZE "${path}" size)

    if (size EQUAL 0)
        message (FATAL_ERROR "empty: ${path}")
    endif()

    file (READ "${path}" signature LIMIT 8 HEX)

    if (NOT signature STREQUAL "89504e470d0a1a0a")
        message (FATAL_ERROR "not a PNG file: ${path}")
    endif()
endforeach()

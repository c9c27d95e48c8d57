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

# What the gallery said on its error output is shown whatever its status: a sanitizer's report,
# a framework's warning.
if (NOT problems STREQUAL "")
    message ("the gallery's error output:\n${problems}")
endif()

if (NOT status EQUAL 0)
    message (FATAL_ERROR "the gallery failed (${status})")
endif()

# A sanitizer told to carry on after a report still leaves the status at 0.
if (problems MATCHES "[A-Za-z]+Sanitizer|runtime error:")
    message (FATAL_ERROR "the gallery ran into a sanitizer report")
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

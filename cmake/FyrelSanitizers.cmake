# A sanitized build of everything: our code, JUCE's module code compiled into our targets, the
# plug-in modules, the host check and the LV2 helper. The prebuilt system libraries (GoogleTest,
# libstdc++, X11, curl, ...) stay as Debian built them.
#   -DFYREL_SANITIZE=address   AddressSanitizer with UndefinedBehaviorSanitizer, leaks detected
#   -DFYREL_SANITIZE=thread    ThreadSanitizer
# tools/test --sanitize address|thread builds this with clang and runs the suite on it.
set (FYREL_SANITIZE "" CACHE STRING "Build every target with sanitizers: empty (none), address or thread")
set_property (CACHE FYREL_SANITIZE PROPERTY STRINGS "" address thread)

# The fuzz configuration carries the address set too.
if (FYREL_SANITIZE STREQUAL "address" OR FYREL_FUZZ)
    # Undefined behaviour stops the program like a memory fault does, so it fails its test rather
    # than scrolling past in the log.
    set (fyrelSanitizerFlags -fsanitize=address,undefined -fno-sanitize-recover=all)
elseif (FYREL_SANITIZE STREQUAL "thread")
    set (fyrelSanitizerFlags -fsanitize=thread)
elseif (NOT FYREL_SANITIZE STREQUAL "")
    message (FATAL_ERROR "FYREL_SANITIZE is \"${FYREL_SANITIZE}\"; it takes address, thread or nothing")
endif()

if (FYREL_SANITIZE AND FYREL_FUZZ)
    message (FATAL_ERROR "FYREL_FUZZ carries its own sanitizers; configure it without FYREL_SANITIZE")
endif()

# Adds the sanitizer flags to every target this folder and those below it make from here on.
# Frame pointers and debug information give the reports whole, named stacks.
macro (fyrel_sanitize_every_target)
    add_compile_options (${fyrelSanitizerFlags} -fno-omit-frame-pointer -g)
    add_link_options (${fyrelSanitizerFlags})
endmacro()

if (FYREL_SANITIZE)
    if (NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
        set (CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
    endif()

    # Reports should point at the code as written: no link-time optimisation in a sanitized
    # build, whatever the cache asks for.
    set (CMAKE_INTERPROCEDURAL_OPTIMIZATION OFF)

    fyrel_sanitize_every_target()

    # Timings under a sanitizer say nothing, and the editor's benchmark replaces the allocator
    # that the sanitizers own.
    set (FYREL_BUILD_BENCH OFF)
endif()

# The compile options our own plug-in hosts add for the LV2 hosting code that JUCE compiles into
# them; the ignore list says what it leaves out and why.
set (fyrelHostedLv2SanitizerFlags "")

if (FYREL_SANITIZE STREQUAL "address" AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set (fyrelHostedLv2SanitizerFlags "-fsanitize-ignorelist=${PROJECT_SOURCE_DIR}/tools/sanitizers/lv2-hosting.ignorelist")
endif()

# JUCE's recommended flags come after ours on each command line and raise Release to -O3 (and
# Debug to -O0): in a sanitized build every target keeps the one level its build type sets.
function (fyrel_keep_build_type_optimisation)
    if (FYREL_SANITIZE)
        set_property (TARGET juce_recommended_config_flags PROPERTY INTERFACE_COMPILE_OPTIONS "")
    endif()
endfunction()

# The sanitizer runtimes live in the executable that loads a plug-in module, so the module keeps
# undefined references to them, which JUCE's "-Wl,--no-undefined" would refuse to link.
function (fyrel_let_modules_use_the_sanitizer_runtime)
    if (NOT FYREL_SANITIZE)
        return()
    endif()

    foreach (target ${ARGN})
        if (TARGET ${target})
            get_target_property (options ${target} LINK_OPTIONS)
            list (REMOVE_ITEM options "-Wl,--no-undefined")
            set_property (TARGET ${target} PROPERTY LINK_OPTIONS ${options})
        endif()
    endforeach()
endfunction()

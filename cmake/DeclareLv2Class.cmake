# Adds an LV2 plug-in class to the plug-in's entry in a dsp.ttl that JUCE's LV2 helper wrote.
# JUCE 7.0.5 declares every effect as a bare lv2:Plugin, so hosts file it under no kind at all.
#   cmake -DTTL=<bundle>/dsp.ttl -DURI=<plug-in URI> -DCLASS=lv2:DistortionPlugin -P DeclareLv2Class.cmake
# The rest of the file stays exactly as JUCE wrote it. The build fails when the entry no longer
# reads as expected, rather than shipping a bundle without its class.

file (READ "${TTL}" description)

string (FIND "${description}" "\n<${URI}>\n" entry)

if (entry EQUAL -1)
    message (FATAL_ERROR "${TTL} has no entry for <${URI}>")
endif()

string (SUBSTRING "${description}" 0 ${entry} before)
string (SUBSTRING "${description}" ${entry} -1 plugin)

set (bare "\ta lv2:Plugin ;\n")
set (classified "\ta lv2:Plugin , ${CLASS} ;\n")

string (FIND "${plugin}" "${classified}" alreadyClassified)

if (alreadyClassified EQUAL -1)
    string (FIND "${plugin}" "${bare}" typeLine)

    if (typeLine EQUAL -1)
        message (FATAL_ERROR "the entry for <${URI}> in ${TTL} does not declare itself a bare lv2:Plugin")
    endif()

    string (SUBSTRING "${plugin}" 0 ${typeLine} head)
    string (LENGTH "${bare}" bareLength)
    math (EXPR tailStart "${typeLine} + ${bareLength}")
    string (SUBSTRING "${plugin}" ${tailStart} -1 tail)
    file (WRITE "${TTL}" "${before}${head}${classified}${tail}")
endif()

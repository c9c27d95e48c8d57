#pragma once

#include <juce_core/juce_core.h>

namespace quarle::updates
{
/** What the update service last said, as the checker remembers it. */
struct Info
{
    /** The product code the result belongs to. */
    juce::String product;

    /** The version that is running. */
    juce::String currentVersion;

    /** The newest version the service offered, trimmed; empty when nothing is known. */
    juce::String latest;

    /** The web page of that version, trimmed; may be empty. */
    juce::String page;

    /** The download address for this platform, trimmed; kept, never shown. */
    juce::String download;

    /** Wall-clock milliseconds since 1970 of the last successful check; 0 = never. */
    juce::int64 checkedAt = 0;
};
} // namespace quarle::updates

#pragma once

#include "toolkit/desktop/ScreenPresence.h"

#include <juce_core/juce_core.h>

#include <optional>

namespace kivo4::ui
{
/** Where a window stands, from looks at it over time.

    A host may show its own window a moment before the plug-in's window inside it, or the other
    way round, and a look that lands in between finds the plug-in's window closed. What was open
    must not end on such a look. So a window counts as closed only once every look at it for a
    while has found it so, and until then as put away, to come back. */
class SettledPresence
{
public:
    /** How long, in milliseconds, every look must find a window closed for it to count as
        closed: longer than a host takes between showing its window and the plug-in's. */
    static constexpr juce::uint32 closedForAtLeast = 1000;

    /** Where the window stands, given what a look found at `now`, a time in milliseconds from
        juce::Time::getMillisecondCounter (which may wrap). */
    ScreenPresence look (ScreenPresence found, juce::uint32 now) noexcept;

    /** Forgets every look so far. */
    void reset() noexcept;

private:
    std::optional<juce::uint32> foundClosedSince;
};
} // namespace kivo4::ui

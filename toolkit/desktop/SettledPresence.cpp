#include "toolkit/desktop/SettledPresence.h"

namespace kivo4::ui
{
ScreenPresence SettledPresence::look (ScreenPresence found, juce::uint32 now) noexcept
{
    if (found != ScreenPresence::closed)
    {
        foundClosedSince.reset();
        return found;
    }

    if (! foundClosedSince.has_value())
        foundClosedSince = now;

    // Unsigned, so a counter that wrapped in between still gives the time gone by.
    return now - *foundClosedSince >= closedForAtLeast ? ScreenPresence::closed : ScreenPresence::putAway;
}

void SettledPresence::reset() noexcept
{
    foundClosedSince.reset();
}
} // namespace kivo4::ui

/*
 * Checks that SettledPresence reports a window found closed as put away until every look for at
 * least 1000 ms has found it closed. It also checks that reset clears that count. Each case feeds
 * a fresh instance a timed series of looks and compares each answer with the expected presence.
 */
#include "toolkit/desktop/SettledPresence.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using kivo4::ui::ScreenPresence;

// One look: its time in milliseconds, the presence found, and the presence expected back.
struct Look
{
    juce::uint32 at;
    ScreenPresence found, counted;
};
} // namespace

// A window counts as closed only once every look for a second has found it so; a look in between
// that finds it anywhere else starts the count again.
TEST (SettledPresence, AWindowCountsAsClosedOnlyOnceEveryLookForASecondFoundItSo)
{
    constexpr auto onTheScreen = ScreenPresence::onTheScreen, putAway = ScreenPresence::putAway, closed = ScreenPresence::closed;
    // 256 short of the 32-bit limit, so adding 1000 wraps and the elapsed time must survive the
    // wrap.
    constexpr auto nearTheWrap = 0xffffff00u;

    struct Case
    {
        const char* what;
        std::vector<Look> looks;
    };

    const Case cases[] {
        { "shown and put away as found", { { 0, onTheScreen, onTheScreen }, { 200, putAway, putAway } } },
        { "closed for a second", { { 0, closed, putAway }, { 200, closed, putAway }, { 999, closed, putAway }, { 1000, closed, closed } } },
        { "back on the screen in between",
          { { 0, closed, putAway }, { 800, onTheScreen, onTheScreen }, { 1000, closed, putAway }, { 1999, closed, putAway }, { 2000, closed, closed } } },
        { "put away in between", { { 0, closed, putAway }, { 600, putAway, putAway }, { 1200, closed, putAway }, { 2200, closed, closed } } },
        { "over the counter's wrap", { { nearTheWrap, closed, putAway }, { nearTheWrap + 999u, closed, putAway }, { nearTheWrap + 1000u, closed, closed } } },
    };

    for (const auto& c : cases)
    {
        // A fresh instance for each case, so no count carries over from the previous case.
        kivo4::ui::SettledPresence presence;

        for (const auto& look : c.looks)
            EXPECT_EQ (presence.look (look.found, look.at), look.counted) << c.what << ", at " << look.at;
    }
}

TEST (SettledPresence, AResetForgetsHowLongTheWindowWasFoundClosed)
{
    kivo4::ui::SettledPresence presence;
    presence.look (ScreenPresence::closed, 0);
    presence.reset();

    // The reset dropped the look at 0, so counting restarts here and ends 1000 ms later, at 2500.
    EXPECT_EQ (presence.look (ScreenPresence::closed, 1500), ScreenPresence::putAway);
    EXPECT_EQ (presence.look (ScreenPresence::closed, 2500), ScreenPresence::closed);
}

#include "support/HostXClient.h"
#include "support/MessageLoop.h"
#include "toolkit/desktop/XlibQueueRelay.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

namespace
{
struct WindowThatCountsPointerMoves : juce::Component
{
    WindowThatCountsPointerMoves()
    {
        setBounds (40, 40, 200, 120);
        setOpaque (true);
        addToDesktop (0);
        setVisible (true);
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }
    void mouseMove (const juce::MouseEvent&) override { ++moves; }

    int moves = 0;
};
} // namespace

// An event that a request read into Xlib's queue while it waited for the server's answer leaves
// nothing on the socket: a host's run loop, which waits for the socket, would not hand it to the
// window until some other event came. A key's release or a click would wait as this move does.
TEST (XlibQueue, AnEventARoundTripReadIntoTheQueueReachesItsWindowWithNoOtherEvent)
{
    juce::SharedResourcePointer<kivo4::ui::detail::XlibQueueRelay> relay;
    WindowThatCountsPointerMoves window;

    // Mapped, exposed and painted: nothing more is on its way from the server.
    fyrel::test::runMessageLoopFor (500);
    ASSERT_EQ (window.moves, 0);

    ASSERT_TRUE (fyrel::test::HostXClient::queueAPointerMoveOnTheFrameworksConnection ((unsigned long) window.getWindowHandle(), 20, 20))
        << "the round trip left nothing in the queue";

    EXPECT_TRUE (fyrel::test::runMessageLoopUntil ([&window] { return window.moves == 1; }, 1000))
        << "the move stayed in Xlib's queue";
}

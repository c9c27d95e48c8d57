#include "support/HostXClient.h"
#include "support/MessageLoop.h"
#include "toolkit/desktop/X11ErrorFilter.h"
#include "toolkit/desktop/XlibQueueRelay.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

namespace
{
struct WindowThatCountsClicks : juce::Component
{
    WindowThatCountsClicks()
    {
        setBounds (40, 40, 200, 120);
        setOpaque (true);
        addToDesktop (0);
        setVisible (true);
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }
    void mouseUp (const juce::MouseEvent&) override { ++clicks; }

    int clicks = 0;
};
} // namespace

// A click that a request read into Xlib's queue while it waited for the server's answer leaves
// nothing on the socket: a host's run loop, which waits for the socket, would not hand it to the
// window until some other event came.
TEST (XlibQueue, AClickARoundTripReadIntoTheQueueReachesItsWindowWithNoOtherEvent)
{
    // As the plug-in's window holds them; without a window manager, one of the framework's own
    // requests as it opens a window fails.
    juce::SharedResourcePointer<kivo4::ui::detail::X11ErrorFilter> errorFilter;
    juce::SharedResourcePointer<kivo4::ui::detail::XlibQueueRelay> relay;
    WindowThatCountsClicks window;

    // Mapped, exposed and painted: nothing more is on its way from the server.
    fyrel::test::runMessageLoopFor (500);
    ASSERT_EQ (window.clicks, 0);

    ASSERT_TRUE (fyrel::test::HostXClient::queueAClickOnTheFrameworksConnection ((unsigned long) window.getWindowHandle(), 20, 20))
        << "the round trip left nothing in the queue";

    EXPECT_TRUE (fyrel::test::runMessageLoopUntil ([&window] { return window.clicks == 1; }, 1000))
        << "the click stayed in Xlib's queue";
}

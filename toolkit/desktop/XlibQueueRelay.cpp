#include "toolkit/desktop/XlibQueueRelay.h"

#if defined(__linux__)
 // Makes the framework's X11 window system and its table of Xlib functions visible here.
 #define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#endif

#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX
 // The framework's way to run what it does when one of its file descriptors has something to
 // read, as a VST3 host's run loop calls it.
 #include <juce_events/native/juce_linux_EventLoopInternal.h>
#endif

namespace kivo4::ui::detail
{
namespace
{
/** Often enough that an event waits no longer than a person can tell, without keeping the message
    thread busy. */
constexpr int lookInterval = 10;
} // namespace

XlibQueueRelay::XlibQueueRelay()
{
#if JUCE_LINUX
    startTimer (lookInterval);
#endif
}

XlibQueueRelay::~XlibQueueRelay()
{
    stopTimer();
}

void XlibQueueRelay::relayQueuedEvents()
{
#if JUCE_LINUX
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;

    if (display == nullptr)
        return;

    int connection = -1;

    {
        const juce::XWindowSystemUtilities::ScopedXLock lock;
        auto* x = juce::X11Symbols::getInstance();

        // QueuedAlready only counts what Xlib holds: no request, no read from the socket.
        if (x->xEventsQueued (display, QueuedAlready) <= 0)
            return;

        connection = x->xConnectionNumber (display);
    }

    // The framework's own reader takes every event Xlib holds, and may close windows while it
    // does: nothing of this object is used after it.
    juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (connection);
#endif
}

void XlibQueueRelay::timerCallback()
{
    relayQueuedEvents();
}
} // namespace kivo4::ui::detail

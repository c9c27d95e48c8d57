#pragma once

#include <juce_events/juce_events.h>

namespace kivo4::ui::detail
{
/** Hands the framework the events that wait in Xlib's queue with nothing to tell anyone so.

    The framework reads the events of its connection to the display when the connection's socket
    has something to read: in a plug-in the host's run loop watches the socket, in the standalone
    app the framework's own loop does. But a request that waits for the server's answer (the
    framework's own, between events, as well as ours) reads every event waiting on the socket into
    Xlib's queue, and then the socket has nothing left to read. Nobody looks again until the next
    event arrives, which may be seconds away or never: a key's release that confirms a dialog, or a
    click, waits there that long. A look at the queue's length sends no request; while one of these
    lives, what a look finds there is handed on within a few milliseconds.

    Shared by every open window of the process (`juce::SharedResourcePointer`). Does nothing where
    there is no X display. Message thread only. */
class XlibQueueRelay : private juce::Timer
{
public:
    XlibQueueRelay();
    ~XlibQueueRelay() override;

    /** Hands on the events waiting in Xlib's queue now, if there are any. */
    static void relayQueuedEvents();

    XlibQueueRelay (const XlibQueueRelay&) = delete;
    XlibQueueRelay& operator= (const XlibQueueRelay&) = delete;

private:
    void timerCallback() override;
};
} // namespace kivo4::ui::detail

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace kivo4::ui
{
/** Where a component's window stands. */
enum class ScreenPresence
{
    /** Showing, its window mapped together with every window around it. */
    onTheScreen,
    /** Off the screen but kept by the window manager, to come back: the window it lies in is
        minimised, or on another desktop or workspace. */
    putAway,
    /** Closed or hidden by its host, however it was done. */
    closed
};

/** Where the component's window stands now.

    A host that embeds the plug-in's window in one of its own may hide or close its own window
    without telling the plug-in, which then still counts its components as showing. The window
    system knows better: the plug-in's window is no longer viewable, and its top-level window
    tells whether the window manager put it away or the host withdrew it. Where there is no such
    window to ask, this is the framework's own answer. Message thread only; asks the display
    server. */
ScreenPresence screenPresenceOf (const juce::Component& component);
} // namespace kivo4::ui

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace kivo4::ui
{
/** Whether the component can be seen on the screen: showing, and its window mapped together
    with every window around it.

    A host that embeds the plug-in's window in one of its own may hide its own window without
    telling the plug-in, which then still counts its components as showing. The window system
    knows better: the plug-in's window is no longer viewable. Where there is no such window to
    ask, this is the framework's own answer. Message thread only; asks the display server. */
bool isOnTheScreen (const juce::Component& component);
} // namespace kivo4::ui

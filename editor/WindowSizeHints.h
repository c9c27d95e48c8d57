#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace fyrel::ui
{
/** Tells the window system the size limits of a window that the framework put on the desktop
    as a host's child window: the framework describes such a window as fixed at the size it last
    set, and a host that reads the window's hints then lets the user grow it but never shrink it.

    Writes the window's normal hints (position and size as the framework wrote them, the minimum,
    the maximum, and the current size as the base the host prefers). Does nothing on a system
    without X11 or for a component that has no window of its own. Message thread only. */
void publishWindowSizeLimits (juce::Component& windowComponent, juce::Rectangle<int> smallest,
                              juce::Rectangle<int> largest);
} // namespace fyrel::ui

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace kivo4::ui
{
/** Tells the window manager that the dialog's window belongs to the top-level window the owner
    lies in (on X11, WM_TRANSIENT_FOR), so that it keeps the dialog in front of that window and
    takes it along to another desktop, into a minimised state and back. The framework's window
    code then also brings the dialog forward on the desktop that window is shown on. A plug-in's
    window lies in a host's window that the plug-in knows nothing else of; this is the one way to
    tie a dialog to it.

    Call once the dialog has a window of its own, before it shows. Does nothing for a dialog
    inside another component, or where the window system has no such notion. Message thread only. */
void declareDialogOwner (juce::Component& dialog, const juce::Component& owner);
} // namespace kivo4::ui

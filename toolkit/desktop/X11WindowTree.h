#pragma once

// For files that define JUCE_GUI_BASICS_INCLUDE_XHEADERS before they include the framework, so
// that the framework's X11 window system and its table of Xlib functions are visible.
#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

#if JUCE_LINUX
namespace kivo4::ui::detail
{
/** The state a window manager keeps on a top-level window it manages (WM_STATE), or nothing on
    any other window. */
std::optional<unsigned long> managedState (::Display* display, ::Window window, Atom stateAtom);

/** IsUnmapped, IsUnviewable (mapped, under a window that is not) or IsViewable; IsUnmapped for a
    window that is gone. */
int mapStateOf (::Display* display, ::Window window);

/** The window's parent, or nothing at the root or when the window is gone. */
std::optional<::Window> parentOf (::Display* display, ::Window window);

/** The top-level window that the window lies in: the first one up from it, itself included, that
    the window manager keeps its state on; without a window manager, the one just below the
    root. */
std::optional<::Window> topLevelWindowOf (::Display* display, ::Window window);
} // namespace kivo4::ui::detail
#endif

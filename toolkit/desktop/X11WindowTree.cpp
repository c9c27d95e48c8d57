/*
 * Climbs the X window tree to find the top-level window that holds a given window, through the
 * framework's table of Xlib functions. topLevelWindowOf steps up with parentOf and stops at the
 * first window carrying the window manager's WM_STATE, read by managedState. A failed query counts
 * as a missing window and yields nothing or IsUnmapped.
 */
#if defined(__linux__)
 // Makes the framework's X11 window system and its table of Xlib functions visible here; set
 // before anything includes the framework.
 #define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#endif

#include "toolkit/desktop/X11WindowTree.h"

#include <cstring>

#if JUCE_LINUX
namespace kivo4::ui::detail
{
std::optional<unsigned long> managedState (::Display* display, ::Window window, Atom stateAtom)
{
    // Reads at most two 32-bit items of type WM_STATE without deleting the property; only the
    // first item, the state, is used.
    const juce::XWindowSystemUtilities::GetXProperty property (display, window, stateAtom, 0, 2, false, stateAtom);

    if (! property.success || property.actualType != stateAtom || property.actualFormat != 32 || property.numItems == 0)
        return {};

    unsigned long state = 0;
    std::memcpy (&state, property.data, sizeof (state));
    return state;
}

int mapStateOf (::Display* display, ::Window window)
{
    XWindowAttributes attributes {};

    if (juce::X11Symbols::getInstance()->xGetWindowAttributes (display, window, &attributes) == 0)
        return IsUnmapped;

    return attributes.map_state;
}

std::optional<::Window> parentOf (::Display* display, ::Window window)
{
    ::Window root = 0, parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;

    if (juce::X11Symbols::getInstance()->xQueryTree (display, window, &root, &parent, &children, &count) == 0)
        return {};

    if (children != nullptr)
        juce::X11Symbols::getInstance()->xFree (children);

    // A parent equal to the root means the window is already top level, which ends the climb in
    // topLevelWindowOf.
    if (parent == 0 || parent == root)
        return {};

    return parent;
}

std::optional<::Window> topLevelWindowOf (::Display* display, ::Window window)
{
    const auto stateAtom = juce::XWindowSystemUtilities::Atoms::getIfExists (display, "WM_STATE");
    std::optional<::Window> belowTheRoot;

    for (std::optional<::Window> level = window; level.has_value(); level = parentOf (display, *level))
    {
        if (stateAtom != None && managedState (display, *level, stateAtom).has_value())
            return level;

        // Remembers the last window seen below the root: with no WM_STATE on window, frame and
        // root in turn, the frame comes back.
        belowTheRoot = level;
    }

    return belowTheRoot;
}
} // namespace kivo4::ui::detail
#endif

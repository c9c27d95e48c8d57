#if defined(__linux__)
 // Makes the framework's X11 window system and its table of Xlib functions visible here; set
 // before anything includes the framework.
 #define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#endif

#include "toolkit/desktop/ScreenPresence.h"

#include "toolkit/desktop/X11WindowTree.h"

#include <optional>

namespace kivo4::ui
{
#if JUCE_LINUX
namespace
{
/** Where a window that is not viewable stands: that is up to the top-level window it lies in,
    the one the window manager keeps its state on. */
ScreenPresence presenceOfAnUnviewableWindow (::Display* display, ::Window window, Atom stateAtom)
{
    for (std::optional<::Window> level = window; level.has_value(); level = detail::parentOf (display, *level))
    {
        const auto state = detail::managedState (display, *level, stateAtom);

        // Below the top-level window every window is the host's own, or the plug-in's.
        if (! state.has_value())
            continue;

        const auto mapState = detail::mapStateOf (display, *level);

        // While the window manager keeps the top-level window put away, whatever the host does
        // inside it is part of that: some hosts unmap the plug-in's window while theirs is
        // minimised, and map it again as theirs comes back. A window manager may hide a window
        // it manages by unmapping the frame it keeps it in, the window still mapped whatever
        // state it writes (a tiling one does so for a workspace not shown), and may unmap a
        // window it minimises before it writes the new state.
        if (*state == IconicState || mapState == IsUnviewable || (mapState == IsUnmapped && *state == NormalState))
            return ScreenPresence::putAway;

        // The host withdrew its window, or hid the plug-in's inside one still shown.
        return ScreenPresence::closed;
    }

    // No window manager keeps the window: nothing will bring it back.
    return ScreenPresence::closed;
}
} // namespace
#endif

ScreenPresence screenPresenceOf (const juce::Component& component)
{
    for (auto* level = &component; level != nullptr; level = level->getParentComponent())
        if (! level->isVisible())
            return ScreenPresence::closed;

    auto* peer = component.getPeer();

    if (peer == nullptr)
        return ScreenPresence::closed;

#if JUCE_LINUX
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    const auto window = (::Window) peer->getNativeHandle();

    if (window == 0 || windowSystem == nullptr || windowSystem->getDisplay() == nullptr)
        return peer->isMinimised() ? ScreenPresence::putAway : ScreenPresence::onTheScreen;

    auto* display = windowSystem->getDisplay();
    juce::XWindowSystemUtilities::ScopedXLock lock;

    if (detail::mapStateOf (display, window) == IsViewable)
        return ScreenPresence::onTheScreen;

    // Asked now, not when the framework started: a window manager that started since may be the
    // first to name the state.
    const auto stateAtom = juce::XWindowSystemUtilities::Atoms::getIfExists (display, "WM_STATE");

    if (stateAtom == None)
        return ScreenPresence::closed;

    return presenceOfAnUnviewableWindow (display, window, stateAtom);
#else
    return peer->isMinimised() ? ScreenPresence::putAway : ScreenPresence::onTheScreen;
#endif
}
} // namespace kivo4::ui

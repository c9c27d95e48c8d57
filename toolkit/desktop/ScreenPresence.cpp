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
    the one the window manager keeps its state on, and to the host's windows between the two. */
ScreenPresence presenceOfAnUnviewableWindow (::Display* display, ::Window window, Atom stateAtom)
{
    auto hiddenByTheHost = false;

    for (std::optional<::Window> level = window; level.has_value(); level = detail::parentOf (display, *level))
    {
        const auto mapState = detail::mapStateOf (display, *level);
        const auto state = detail::managedState (display, *level, stateAtom);

        // Below the top-level window every window is the host's own, or the plug-in's: one
        // unmapped there was hidden by the host, which will not bring it back by itself.
        if (! state.has_value())
        {
            hiddenByTheHost = hiddenByTheHost || mapState == IsUnmapped;
            continue;
        }

        if (hiddenByTheHost)
            return ScreenPresence::closed;

        if (*state == IconicState)
            return ScreenPresence::putAway;

        // A host closes its window by unmapping the window itself. A window manager may hide a
        // window it manages by unmapping the frame it keeps it in instead, the window still
        // mapped whatever state it writes (a tiling one does so for a workspace not shown), and
        // may unmap a window it minimises before it writes the new state.
        if (mapState == IsUnviewable || (mapState == IsUnmapped && *state == NormalState))
            return ScreenPresence::putAway;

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

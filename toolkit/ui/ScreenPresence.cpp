#if defined(__linux__)
 // Makes the framework's X11 window system and its table of Xlib functions visible here; set
 // before anything includes the framework.
 #define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#endif

#include "toolkit/ui/ScreenPresence.h"

#include <cstring>
#include <optional>

namespace kivo4::ui
{
#if JUCE_LINUX
namespace
{
/** The state a window manager keeps on a top-level window it manages, or nothing on any other. */
std::optional<unsigned long> managedState (::Display* display, ::Window window, Atom stateAtom)
{
    const juce::XWindowSystemUtilities::GetXProperty property (display, window, stateAtom, 0, 2, false, stateAtom);

    if (! property.success || property.actualType != stateAtom || property.actualFormat != 32 || property.numItems == 0)
        return {};

    unsigned long state = 0;
    std::memcpy (&state, property.data, sizeof (state));
    return state;
}

bool isViewable (::Display* display, ::Window window)
{
    XWindowAttributes attributes {};
    return juce::X11Symbols::getInstance()->xGetWindowAttributes (display, window, &attributes) != 0
        && attributes.map_state == IsViewable;
}

/** The window's parent, or nothing at the root or when the window is gone. */
std::optional<::Window> parentOf (::Display* display, ::Window window)
{
    ::Window root = 0, parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;

    if (juce::X11Symbols::getInstance()->xQueryTree (display, window, &root, &parent, &children, &count) == 0)
        return {};

    if (children != nullptr)
        juce::X11Symbols::getInstance()->xFree (children);

    if (parent == 0 || parent == root)
        return {};

    return parent;
}

/** Where a window that is not viewable stands: that is up to the top-level window it lies in,
    the one the window manager keeps its state on. */
ScreenPresence presenceOfAnUnviewableWindow (::Display* display, ::Window window, Atom stateAtom)
{
    for (std::optional<::Window> level = window; level.has_value(); level = parentOf (display, *level))
    {
        const auto state = managedState (display, *level, stateAtom);

        if (! state.has_value())
            continue;

        // A window manager may unmap a window it minimises before it writes the new state; the
        // next look tells. A top-level window that is on the screen while the plug-in's is not
        // means the host hid the plug-in's inside it.
        if (*state == IconicState || (*state == NormalState && ! isViewable (display, *level)))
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

    if (isViewable (display, window))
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

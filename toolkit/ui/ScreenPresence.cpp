#if defined(__linux__)
 // Makes the framework's X11 window system and its table of Xlib functions visible here; set
 // before anything includes the framework.
 #define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#endif

#include "toolkit/ui/ScreenPresence.h"

namespace kivo4::ui
{
bool isOnTheScreen (const juce::Component& component)
{
    if (! component.isShowing())
        return false;

#if JUCE_LINUX
    auto* peer = component.getPeer();
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    const auto window = peer != nullptr ? (::Window) peer->getNativeHandle() : ::Window {};

    if (window == 0 || windowSystem == nullptr || windowSystem->getDisplay() == nullptr)
        return true;

    XWindowAttributes attributes {};
    juce::XWindowSystemUtilities::ScopedXLock lock;

    // A window that is gone is not on the screen either.
    if (juce::X11Symbols::getInstance()->xGetWindowAttributes (windowSystem->getDisplay(), window, &attributes) == 0)
        return false;

    return attributes.map_state == IsViewable;
#else
    return true;
#endif
}
} // namespace kivo4::ui

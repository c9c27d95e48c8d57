// The framework's X11 window system and its table of Xlib functions. Xlib's macros clash with
// names in other headers, so nothing else is included here.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "support/WindowManagerStandIn.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace fyrel::test
{
WindowManagerStandIn::WindowManagerStandIn()
{
    // The framework's table of Xlib functions is filled when its window system starts.
    juce::XWindowSystem::getInstance();
    display = juce::X11Symbols::getInstance()->xOpenDisplay (nullptr);
}

WindowManagerStandIn::~WindowManagerStandIn()
{
    if (display != nullptr)
        juce::X11Symbols::getInstance()->xCloseDisplay (static_cast<::Display*> (display));
}

void WindowManagerStandIn::iconify (unsigned long window)
{
    setState (window, IconicState, false);
}

void WindowManagerStandIn::restore (unsigned long window)
{
    setState (window, NormalState, true);
}

void WindowManagerStandIn::withdraw (unsigned long window)
{
    setState (window, WithdrawnState, false);
}

void WindowManagerStandIn::setState (unsigned long window, long state, bool mapped)
{
    auto* x = juce::X11Symbols::getInstance();
    auto* connection = static_cast<::Display*> (display);

    if (connection == nullptr)
        return;

    // A window manager unmaps a window it minimises once it has written the new state, and
    // writes the state of a window it shows again once it has mapped it, then focuses it.
    const auto stateAtom = x->xInternAtom (connection, "WM_STATE", False);
    const long data[] { state, None };
    const auto writeState = [&]
    { x->xChangeProperty (connection, window, stateAtom, stateAtom, 32, PropModeReplace, reinterpret_cast<const unsigned char*> (data), 2); };

    if (mapped)
    {
        x->xMapWindow (connection, window);
        writeState();
        x->xSync (connection, False);
        x->xSetInputFocus (connection, window, RevertToParent, CurrentTime);
    }
    else
    {
        writeState();
        x->xUnmapWindow (connection, window);
    }

    x->xSync (connection, False);
}
} // namespace fyrel::test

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

bool WindowManagerStandIn::nameTheStateBeforeTheFrameworkStarts()
{
    if (juce::XWindowSystem::getInstanceWithoutCreating() != nullptr)
        return false;

    // The display keeps a name while any program is connected; this connection stays open until
    // the program ends, as a window manager's does.
    auto* x = juce::X11Symbols::getInstance();

    if (! x->loadAllSymbols())
        return false;

    static auto* const connection = x->xOpenDisplay (nullptr);
    return connection != nullptr && x->xInternAtom (connection, "WM_STATE", False) != None;
}

WindowManagerStandIn::~WindowManagerStandIn()
{
    auto* x = juce::X11Symbols::getInstance();
    auto* connection = static_cast<::Display*> (display);

    if (connection == nullptr)
        return;

    // As a window manager that goes does, the windows still in a frame go back to the root, so
    // that closing the frames leaves them alone.
    for (const auto& [window, frame] : frames)
    {
        ::Window root = 0, parent = 0;
        ::Window* children = nullptr;
        unsigned int count = 0;

        if (x->xQueryTree (connection, frame, &root, &parent, &children, &count) != 0)
        {
            for (unsigned int i = 0; i < count; ++i)
                x->xReparentWindow (connection, children[i], root, 0, 0);

            if (children != nullptr)
                x->xFree (children);
        }

        x->xDestroyWindow (connection, frame);
    }

    x->xSync (connection, False);
    x->xCloseDisplay (connection);
}

void WindowManagerStandIn::iconify (unsigned long window)
{
    setState (window, IconicState, false, window);
}

void WindowManagerStandIn::restore (unsigned long window)
{
    setState (window, NormalState, true, window);
}

void WindowManagerStandIn::withdraw (unsigned long window)
{
    setState (window, WithdrawnState, false, window);
}

void WindowManagerStandIn::hideOnAnotherWorkspace (unsigned long window)
{
    if (const auto frame = frameOf (window); frame != 0)
        setState (window, WithdrawnState, false, frame);
}

void WindowManagerStandIn::showFromAnotherWorkspace (unsigned long window)
{
    if (const auto frame = frameOf (window); frame != 0)
        setState (window, NormalState, true, frame);
}

bool WindowManagerStandIn::answerMapRequest (unsigned long window)
{
    auto* x = juce::X11Symbols::getInstance();
    auto* connection = static_cast<::Display*> (display);

    if (connection == nullptr)
        return false;

    XWindowAttributes attributes {};

    if (x->xGetWindowAttributes (connection, window, &attributes) == 0 || attributes.map_state == IsUnmapped)
        return false;

    writeState (window, NormalState);
    x->xSync (connection, False);
    return true;
}

unsigned long WindowManagerStandIn::ownerOf (unsigned long window) const
{
    auto* connection = static_cast<::Display*> (display);

    if (connection == nullptr)
        return 0;

    const juce::XWindowSystemUtilities::GetXProperty owner (connection, window, XA_WM_TRANSIENT_FOR, 0, 1, false, XA_WINDOW);

    if (! owner.success || owner.actualType != XA_WINDOW || owner.actualFormat != 32 || owner.numItems != 1)
        return 0;

    return *reinterpret_cast<const unsigned long*> (owner.data);
}

unsigned long WindowManagerStandIn::frameOf (unsigned long window)
{
    auto* x = juce::X11Symbols::getInstance();
    auto* connection = static_cast<::Display*> (display);

    if (connection == nullptr)
        return 0;

    if (const auto known = frames.find (window); known != frames.end())
        return known->second;

    // As a window manager frames a window it takes on: the frame where the window was, the
    // window inside it at its corner.
    XWindowAttributes attributes {};

    if (x->xGetWindowAttributes (connection, window, &attributes) == 0)
        return 0;

    ::Window child = 0;
    int left = 0, top = 0;
    x->xTranslateCoordinates (connection, window, attributes.root, 0, 0, &left, &top, &child);

    const auto frame = x->xCreateWindow (connection, attributes.root, left, top, (unsigned int) attributes.width,
                                         (unsigned int) attributes.height, 0, CopyFromParent, InputOutput, nullptr, 0, nullptr);
    x->xReparentWindow (connection, window, frame, 0, 0);
    x->xMapWindow (connection, frame);
    x->xSync (connection, False);
    frames[window] = frame;
    return frame;
}

void WindowManagerStandIn::writeState (unsigned long window, long state)
{
    auto* x = juce::X11Symbols::getInstance();
    auto* connection = static_cast<::Display*> (display);
    const auto stateAtom = x->xInternAtom (connection, "WM_STATE", False);
    const long data[] { state, None };
    x->xChangeProperty (connection, window, stateAtom, stateAtom, 32, PropModeReplace, reinterpret_cast<const unsigned char*> (data), 2);
}

void WindowManagerStandIn::setState (unsigned long window, long state, bool mapped, unsigned long mappedWindow)
{
    auto* x = juce::X11Symbols::getInstance();
    auto* connection = static_cast<::Display*> (display);

    if (connection == nullptr)
        return;

    // A window manager unmaps a window it minimises once it has written the new state, and
    // writes the state of a window it shows again once it has mapped it, then focuses it.
    if (mapped)
    {
        x->xMapWindow (connection, mappedWindow);
        writeState (window, state);
        x->xSync (connection, False);
        x->xSetInputFocus (connection, window, RevertToParent, CurrentTime);
    }
    else
    {
        writeState (window, state);
        x->xUnmapWindow (connection, mappedWindow);
    }

    x->xSync (connection, False);
}
} // namespace fyrel::test

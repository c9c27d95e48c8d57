// The framework's X11 window system and its table of Xlib functions. Xlib's macros clash with
// names in other headers, so nothing else is included here.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "support/HostXClient.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace fyrel::test
{
namespace
{
::Display* hostsDisplay = nullptr;
// Both counts live at namespace scope because the Xlib error handler is a plain function with no
// pointer to any object; each constructor sets both back to zero, so the counts are those of the
// newest HostXClient.
int onTheHostsConnection = 0, onOthers = 0;

// Installed as the process-wide Xlib handler, it sorts each error by the connection it arrived on.
// Returning 0 lets Xlib carry on, where its default handler would end the program.
int countError (::Display* display, XErrorEvent*)
{
    ++(display == hostsDisplay ? onTheHostsConnection : onOthers);
    return 0;
}

// No window has the id 0, so the server answers this tree query with an error. The sync waits for
// that answer, so the handler has run by the time this returns.
void queryAGoneWindow (::Display* display)
{
    auto* x = juce::X11Symbols::getInstance();
    ::Window root = 0, parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;

    // Held for the request and the sync, as the framework's own Xlib calls hold it, so neither
    // interleaves with the framework's use of its connection.
    juce::XWindowSystemUtilities::ScopedXLock lock;

    // On the error the call returns 0 and children stays null, so nothing is freed.
    if (x->xQueryTree (display, 0, &root, &parent, &children, &count) != 0 && children != nullptr)
        x->xFree (children);

    x->xSync (display, False);
}
} // namespace

// The event goes through the server, and the sync then makes Xlib read the server's replies, which
// pulls the sent move into the client-side queue without anyone dispatching it.
bool HostXClient::queueAPointerMoveOnTheFrameworksConnection (unsigned long window, int x, int y)
{
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    auto* xlib = juce::X11Symbols::getInstance();
    const juce::XWindowSystemUtilities::ScopedXLock lock;

    XEvent move {};
    move.xmotion.type = MotionNotify;
    move.xmotion.window = (::Window) window;
    move.xmotion.root = xlib->xRootWindow (display, xlib->xDefaultScreen (display));
    move.xmotion.time = CurrentTime;
    move.xmotion.x = move.xmotion.x_root = x;
    move.xmotion.y = move.xmotion.y_root = y;
    move.xmotion.same_screen = True;
    xlib->xSendEvent (display, (::Window) window, False, NoEventMask, &move);
    xlib->xSync (display, False);

    // QueuedAlready only counts what Xlib has already read and never reads the socket, so true
    // means the move is waiting in the queue.
    return xlib->xEventsQueued (display, QueuedAlready) > 0;
}

HostXClient::HostXClient()
{
    // The framework's table of Xlib functions is filled when its window system starts.
    juce::XWindowSystem::getInstance();
    auto* x = juce::X11Symbols::getInstance();
    hostsDisplay = x->xOpenDisplay (nullptr);
    hostDisplay = hostsDisplay;
    onTheHostsConnection = onOthers = 0;
    // Kept as an untyped pointer so that the header needs no Xlib types; the destructor casts it
    // back and reinstalls it.
    handlerBefore = reinterpret_cast<void*> (x->xSetErrorHandler (countError));
}

HostXClient::~HostXClient()
{
    auto* x = juce::X11Symbols::getInstance();

    if (hostsDisplay != nullptr)
    {
        // The window is destroyed and synced before the old handler returns, so any error from the
        // teardown still reaches countError.
        if (window != 0)
            x->xDestroyWindow (hostsDisplay, window);

        x->xSync (hostsDisplay, False);
    }

    x->xSetErrorHandler (reinterpret_cast<XErrorHandler> (handlerBefore));

    if (hostsDisplay != nullptr)
        x->xCloseDisplay (hostsDisplay);

    // Cleared so that a later query on the framework's connection counts under the other
    // connections.
    hostsDisplay = nullptr;
}

int HostXClient::errorsOnTheHostsConnection() const
{
    return onTheHostsConnection;
}

int HostXClient::errorsOnOtherConnections() const
{
    return onOthers;
}

bool HostXClient::handlerIsCurrent() const
{
    auto* x = juce::X11Symbols::getInstance();
    // Xlib can only read the current handler by replacing it, so this installs countError, keeps
    // the handler it displaced, and puts that one straight back.
    const auto current = x->xSetErrorHandler (countError);
    x->xSetErrorHandler (current);
    return current == countError;
}

void HostXClient::queryAGoneWindowOnTheHostsConnection()
{
    queryAGoneWindow (static_cast<::Display*> (hostDisplay));
}

void HostXClient::queryAGoneWindowOnTheFrameworksConnection()
{
    queryAGoneWindow (juce::XWindowSystem::getInstance()->getDisplay());
}

void HostXClient::setMapped (unsigned long windowInside, bool mapped)
{
    auto* display = static_cast<::Display*> (hostDisplay);

    // With no connection of its own there is nothing to map or unmap.
    if (display == nullptr)
        return;

    auto* x = juce::X11Symbols::getInstance();

    if (mapped)
        x->xMapWindow (display, (::Window) windowInside);
    else
        x->xUnmapWindow (display, (::Window) windowInside);

    x->xSync (display, False);
}

void HostXClient::focusTheHostsWindow()
{
    auto* display = static_cast<::Display*> (hostDisplay);

    if (display == nullptr)
        return;

    auto* x = juce::X11Symbols::getInstance();

    if (window == 0)
    {
        const auto screen = x->xDefaultScreen (display);
        XSetWindowAttributes attributes {};
        attributes.override_redirect = True;
        // Created once, on the first call. The override-redirect attribute keeps any window
        // manager from reframing it; its place and size are fixed.
        window = x->xCreateWindow (display, x->xRootWindow (display, screen), 900, 700, 200, 120, 0, CopyFromParent,
                                   InputOutput, nullptr, CWOverrideRedirect, &attributes);
        x->xMapWindow (display, window);
        x->xSync (display, False);
    }

    // The window must be on the screen before it can take the focus.
    for (int tries = 0; tries < 200; ++tries)
    {
        XWindowAttributes state {};

        // Polls at most 200 times with a 5 ms sleep, about a second in all. If the window is still
        // not viewable, it asks for the focus anyway.
        if (x->xGetWindowAttributes (display, window, &state) != 0 && state.map_state == IsViewable)
            break;

        juce::Thread::sleep (5);
    }

    // RevertToParent sends the focus to the window's parent, here the root, if the window goes
    // away.
    x->xSetInputFocus (display, window, RevertToParent, CurrentTime);
    x->xSync (display, False);
}

bool HostXClient::hostsWindowHasTheFocus() const
{
    auto* display = static_cast<::Display*> (hostDisplay);

    if (display == nullptr || window == 0)
        return false;

    ::Window focused = 0;
    int revert = 0;
    juce::X11Symbols::getInstance()->xGetInputFocus (display, &focused, &revert);
    return focused == window;
}
} // namespace fyrel::test

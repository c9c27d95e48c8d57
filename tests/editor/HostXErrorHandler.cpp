// The framework's X11 window system and its table of Xlib functions. Xlib's macros clash with
// names in other headers, so nothing else is included here.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "HostXErrorHandler.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace fyrel::test
{
namespace
{
::Display* hostsDisplay = nullptr;
// Xlib's error handler is a plain function with no user pointer, so the counters and the host
// display it compares against have to live at file scope.
int onTheHostsConnection = 0, onOthers = 0;

int countError (::Display* display, XErrorEvent*)
{
    ++(display == hostsDisplay ? onTheHostsConnection : onOthers);
    return 0;
}

void queryAGoneWindow (::Display* display)
{
    auto* x = juce::X11Symbols::getInstance();
    ::Window root = 0, parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;

    // The framework's display is shared with its own threads, so the calls run under its X lock.
    juce::XWindowSystemUtilities::ScopedXLock lock;

    // Window 0 is None in X11, so the query fails with an error that goes to the installed
    // handler. children is freed only when the call succeeds and returned a list.
    if (x->xQueryTree (display, 0, &root, &parent, &children, &count) != 0 && children != nullptr)
        x->xFree (children);

    // xSync waits for the server's reply, so the error has reached the handler and been counted
    // before this returns.
    x->xSync (display, False);
}
} // namespace

HostXErrorHandler::HostXErrorHandler()
{
    // The framework's table of Xlib functions is filled when its window system starts.
    juce::XWindowSystem::getInstance();
    auto* x = juce::X11Symbols::getInstance();
    // A second connection, separate from the framework's, as a GTK host has.
    hostsDisplay = x->xOpenDisplay (nullptr);
    hostDisplay = hostsDisplay;
    onTheHostsConnection = onOthers = 0;
    // The previous handler is kept as void* so the header needs no Xlib types; the destructor puts
    // it back.
    handlerBefore = reinterpret_cast<void*> (x->xSetErrorHandler (countError));
}

HostXErrorHandler::~HostXErrorHandler()
{
    auto* x = juce::X11Symbols::getInstance();
    x->xSetErrorHandler (reinterpret_cast<XErrorHandler> (handlerBefore));

    if (hostsDisplay != nullptr)
        x->xCloseDisplay (hostsDisplay);

    hostsDisplay = nullptr;
}

int HostXErrorHandler::errorsOnTheHostsConnection() const
{
    return onTheHostsConnection;
}

int HostXErrorHandler::errorsOnOtherConnections() const
{
    return onOthers;
}

bool HostXErrorHandler::isCurrent() const
{
    auto* x = juce::X11Symbols::getInstance();
    // Xlib has no way to read the current handler, so it is swapped in and straight back out to
    // see what was there.
    const auto current = x->xSetErrorHandler (countError);
    x->xSetErrorHandler (current);
    return current == countError;
}

void HostXErrorHandler::queryAGoneWindowOnTheHostsConnection()
{
    queryAGoneWindow (static_cast<::Display*> (hostDisplay));
}

void HostXErrorHandler::queryAGoneWindowOnTheFrameworksConnection()
{
    queryAGoneWindow (juce::XWindowSystem::getInstance()->getDisplay());
}
} // namespace fyrel::test

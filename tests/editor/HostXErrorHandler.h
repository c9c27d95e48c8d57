#pragma once

namespace fyrel::test
{
/** Plays a host that puts in an X error handler of its own and has a connection of its own to
    the display, as a GTK host does: counts the errors that reach the handler and on which
    connection. Puts the handler that was there back when it goes. */
class HostXErrorHandler
{
public:
    HostXErrorHandler();
    ~HostXErrorHandler();

    bool hasItsOwnConnection() const { return hostDisplay != nullptr; }
    int errorsOnTheHostsConnection() const;
    int errorsOnOtherConnections() const;

    /** Whether this handler is the one Xlib calls now. */
    bool isCurrent() const;

    /** Asks the server about a window that does not exist, on the host's connection or on the
        framework's, as the framework's focus code does about a window the window manager has
        just destroyed, and waits for the answer. */
    void queryAGoneWindowOnTheHostsConnection();
    static void queryAGoneWindowOnTheFrameworksConnection();

    HostXErrorHandler (const HostXErrorHandler&) = delete;
    HostXErrorHandler& operator= (const HostXErrorHandler&) = delete;

private:
    void* hostDisplay = nullptr;
    void* handlerBefore = nullptr;
};
} // namespace fyrel::test

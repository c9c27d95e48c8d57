#pragma once

namespace fyrel::test
{
/** Plays a host's own side of the display, as a GTK host has it: a connection of its own, an X
    error handler of its own, and a window of its own that can take the keyboard focus. Counts
    the errors that reach the handler and on which connection; puts the handler that was there
    back, and closes the window and the connection, when it goes. */
class HostXClient
{
public:
    HostXClient();
    ~HostXClient();

    bool hasItsOwnConnection() const { return hostDisplay != nullptr; }

    int errorsOnTheHostsConnection() const;
    int errorsOnOtherConnections() const;

    /** Whether the host's handler is the one Xlib calls now. */
    bool handlerIsCurrent() const;

    /** Asks the server about a window that does not exist, on the host's connection or on the
        framework's, as the framework's focus code does about a window the window manager has
        just destroyed, and waits for the answer. */
    void queryAGoneWindowOnTheHostsConnection();
    static void queryAGoneWindowOnTheFrameworksConnection();

    /** Sends the window a move of the pointer to the point, on the framework's connection, then
        waits there for an answer from the server, as a request of the framework's own does
        between two events: the move then waits in Xlib's queue, and nothing on the socket.
        Whether it is in the queue. */
    static bool queueAPointerMoveOnTheFrameworksConnection (unsigned long window, int x, int y);

    /** Shows the host's window and gives it the keyboard focus, as a click on the host's own
        window does; waits until the server has done both. */
    void focusTheHostsWindow();

    /** Hides or shows again a window that lies in one of the host's, as a host hides the
        plug-in's window inside its own without telling the plug-in: unmaps or maps it on the
        host's connection, and waits until the server has. */
    void setMapped (unsigned long windowInside, bool mapped);

    /** Whether the host's window holds the keyboard focus now. */
    bool hostsWindowHasTheFocus() const;

    HostXClient (const HostXClient&) = delete;
    HostXClient& operator= (const HostXClient&) = delete;

private:
    void* hostDisplay = nullptr;
    void* handlerBefore = nullptr;
    unsigned long window = 0;
};
} // namespace fyrel::test

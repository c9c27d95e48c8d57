/*
 * A one-connection-at-a-time HTTP responder for tests. The constructor binds a loopback port and
 * starts a thread that loops in serve, which passes each accepted socket to handle before it
 * accepts the next. The test thread calls answer, answerBytes, redirect, staySilent and trickle,
 * which change shared state under the mutex. handle copies that state under the same lock, so a
 * setting takes effect from the next request on. The destructor raises stopping and closes the
 * listener so a blocked accept returns, then joins the thread.
 */
#include "LocalHttpServer.h"

#include <optional>

namespace quarle::testing
{
LocalHttpServer::LocalHttpServer()
{
    // Port 0 lets the system pick a free port; address reads it back with getBoundPort.
    if (! listener.createListener (0, "127.0.0.1"))
        throw std::runtime_error ("cannot listen on 127.0.0.1");

    // The thread starts only after the listener is bound, so serve never waits on an unbound
    // socket.
    thread = std::thread ([this] { serve(); });
}

LocalHttpServer::~LocalHttpServer()
{
    // stopping is set before close, so once waitForNextConnection returns on the closed listener,
    // serve sees the flag and leaves its loop instead of handling another connection.
    stopping = true;
    listener.close();
    thread.join();
}

juce::String LocalHttpServer::endpoint() const
{
    return address ("/api/updates");
}

juce::String LocalHttpServer::address (const juce::String& path) const
{
    return "http://127.0.0.1:" + juce::String (listener.getBoundPort()) + path;
}

void LocalHttpServer::answer (int newStatus, const juce::String& newBody)
{
    answerBytes (newStatus, newBody.toStdString());
}

// Replaces status and body together and puts the server back in answer mode, which undoes an
// earlier staySilent or trickle.
void LocalHttpServer::answerBytes (int newStatus, std::string bytes)
{
    const std::lock_guard<std::mutex> lock (mutex);
    status = newStatus;
    body = std::move (bytes);
    mode = Mode::answer;
}

void LocalHttpServer::redirect (const juce::String& path, const juce::String& location, int redirectStatus)
{
    const std::lock_guard<std::mutex> lock (mutex);
    // A later call for the same path overwrites the earlier entry; handle matches paths exactly,
    // with the query cut off.
    redirects[path] = { redirectStatus, location };
}

void LocalHttpServer::staySilent()
{
    const std::lock_guard<std::mutex> lock (mutex);
    mode = Mode::silent;
}

void LocalHttpServer::trickle()
{
    const std::lock_guard<std::mutex> lock (mutex);
    mode = Mode::trickle;
}

std::vector<juce::String> LocalHttpServer::requests() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return received;
}

void LocalHttpServer::serve()
{
    while (! stopping)
    {
        std::unique_ptr<juce::StreamingSocket> connection (listener.waitForNextConnection());

        // A null connection, from a failed accept or the closed listener, loops back to the
        // stopping check.
        if (connection == nullptr || stopping)
            continue;

        // Connections are handled one after another on this thread, so a silent or trickling
        // connection holds up any further request until it ends.
        handle (*connection);
    }
}

void LocalHttpServer::handle (juce::StreamingSocket& connection)
{
    juce::String request;
    char buffer[1024];

    // Reads until the blank line that ends the headers, until nothing is ready within 2 seconds,
    // or until the peer closes; a request body is not waited for.
    while (! request.contains ("\r\n\r\n") && connection.waitUntilReady (true, 2000) == 1)
    {
        const auto got = connection.read (buffer, (int) sizeof (buffer), false);

        if (got <= 0)
            break;

        request += juce::String (buffer, (size_t) got);
    }

    int answerStatus = 200;
    std::string answerBody;
    auto answerMode = Mode::answer;
    std::optional<std::pair<int, juce::String>> redirection;

    {
        const std::lock_guard<std::mutex> lock (mutex);
        // Only the part before the blank line is recorded, so requests() holds request lines and
        // headers.
        received.push_back (request.upToFirstOccurrenceOf ("\r\n\r\n", false, false));
        // The settings are copied while locked, so the reply below is written without holding the
        // mutex, which a silent or trickling reply could otherwise keep for a long time.
        answerStatus = status;
        answerBody = body;
        answerMode = mode;

        // "GET /path?query HTTP/1.1"
        const auto path = request.fromFirstOccurrenceOf (" ", false, false).upToFirstOccurrenceOf (" ", false, false).upToFirstOccurrenceOf ("?", false, false);

        // A redirect takes precedence over every mode, silent and trickle included.
        if (const auto found = redirects.find (path); found != redirects.end())
            redirection = found->second;
    }

    if (redirection.has_value())
    {
        // Not first: JUCE's curl stream drops the first header line of an answer.
        const auto head = "HTTP/1.1 " + std::to_string (redirection->first) + " Moved\r\nContent-Length: 0\r\nLocation: "
                          + redirection->second.toStdString() + "\r\nConnection: close\r\n\r\n";
        connection.write (head.data(), (int) head.size());
        return;
    }

    // A silent server keeps the connection open and says nothing, until the client gives up or
    // the test ends.
    if (answerMode == Mode::silent)
    {
        while (! stopping)
        {
            const auto ready = connection.waitUntilReady (true, 20);
            char unexpected = 0;

            // Ends on a socket error, or when the socket is readable but the read returns nothing,
            // which is how a client close shows; a stray byte from the client is read and ignored.
            // The 20 ms wait lets stopping be noticed quickly.
            if (ready < 0 || (ready == 1 && connection.read (&unexpected, 1, false) <= 0))
                return;
        }

        return;
    }

    // 400 bytes a second of a body promised a megabyte long: never stalled, never done.
    if (answerMode == Mode::trickle)
    {
        const std::string head ("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 1000000\r\n\r\n");
        connection.write (head.data(), (int) head.size());
        const std::string spaces (200, ' ');

        // A 200-byte write every 500 ms gives 400 bytes a second; a failed write, such as after
        // the client hangs up, ends the loop.
        while (! stopping && connection.write (spaces.data(), (int) spaces.size()) > 0)
            juce::Thread::sleep (500);

        return;
    }

    // Every status other than 200 gets the reason phrase Error. Content-Length counts the bytes of
    // the std::string, so bodies from answerBytes are sized by bytes, UTF-8 or not.
    const auto head = "HTTP/1.1 " + std::to_string (answerStatus) + (answerStatus == 200 ? " OK" : " Error")
                      + "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string (answerBody.size())
                      + "\r\nConnection: close\r\n\r\n";
    const auto whole = head + answerBody;
    connection.write (whole.data(), (int) whole.size());
}
} // namespace quarle::testing

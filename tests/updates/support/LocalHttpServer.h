#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quarle::testing
{
/** A small HTTP server on 127.0.0.1 and a port of its own, on a thread of the test program. It
    answers every request with the status and body it is set to, or, when told to stay silent,
    accepts the connection, reads the request and never answers until it is stopped. A path it is
    told to redirect is answered with that redirect instead. It records the request line and
    headers of every request it got. */
class LocalHttpServer
{
public:
    LocalHttpServer();
    ~LocalHttpServer();

    /** The address of the update service on this server. */
    juce::String endpoint() const;

    void answer (int status, const juce::String& body);

    /** Answers with these bytes as they are, UTF-8 or not. */
    void answerBytes (int status, std::string bytes);

    /** From now on answers a request for the path (whatever its query) with a redirect to the
        location, sent as it is given. */
    void redirect (const juce::String& path, const juce::String& location, int status = 302);

    /** The address of a path on this server. */
    juce::String address (const juce::String& path) const;

    /** Accepts, reads the request and says nothing more. */
    void staySilent();

    /** Answers 200 with a long body that it sends a little at a time, fast enough that the
        connection never looks stalled, and never finishes. */
    void trickle();

    /** The requests received so far, each as its request line and header lines. */
    std::vector<juce::String> requests() const;

private:
    void serve();
    void handle (juce::StreamingSocket& connection);

    juce::StreamingSocket listener;
    mutable std::mutex mutex;
    int status = 200;
    std::string body;
    enum class Mode
    {
        answer,
        silent,
        trickle
    };

    Mode mode = Mode::answer;
    std::map<juce::String, std::pair<int, juce::String>> redirects;
    std::vector<juce::String> received;
    std::atomic<bool> stopping { false };
    std::thread thread;
};
} // namespace quarle::testing

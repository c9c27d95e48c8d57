#pragma once

#include "toolkit/ui/SharedSettingsFile.h"
#include "updates/Info.h"
#include "updates/RequestWorker.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <memory>

namespace quarle::updates
{
/** Asks the maker's web service in the background whether a newer version exists, and remembers
    the answer in the shared settings file. One per process: windows share it through a
    juce::SharedResourcePointer, the last one to close destroys it, which cancels a check in
    flight and waits for it.

    A check runs on a worker thread of its own under a 12 s watchdog. After an answer the next
    check waits 24 hours, across restarts too; after a failure it waits a back-off from one
    minute to six hours, plus up to a quarter more at random, kept in memory only. Nothing is
    ever reported to the user. A change message follows every answer. */
class Checker : public juce::ChangeBroadcaster
{
public:
    Checker();
    ~Checker() override;

    /** Sets what to ask about and where, then reloads the stored result. The product's name and
        version make the request's user agent. Message thread. */
    void configure (juce::String productCode, juce::String version, juce::String serviceAddress, juce::String productName);

    /** Starts a check unless checks are switched off, one runs already, nothing is configured,
        the last answer is less than a day old or a failure's back-off still runs. Message thread. */
    void requestCheck();

    /** A copy of the current result. */
    Info snapshot() const;

    /** The settings key of one of this product's values: "updates.<product>.<name>". */
    juce::String key (const char* name) const;

    /** Runs one check on the calling thread: true when the service named a version, which is then
        stored and announced. */
    bool run();

    /** Records how a check ended: an answer clears the back-off, a failure grows it. */
    void noteResult (bool ok);

    /** Cancels the check in flight, if any: its stream stops and its result is a failure. */
    void cancelRequest();

    /** Tells the stream to stop as soon as the worker has been cancelled. */
    struct ExitListener : juce::WebInputStream::Listener
    {
        explicit ExitListener (Checker& owner) : checker (owner) {}
        bool postDataSendProgress (juce::WebInputStream&, int, int) override;
        Checker& checker;
    };

    /** The platform word of the query and of the answer's members: "mac", "win" or "linux". */
    static const char* const platformWord;

    /** Milliseconds of the steady clock, the clock of the back-off. */
    static juce::int64 steadyNowMs() noexcept;

    juce::CriticalSection stateLock, streamLock;
    juce::WebInputStream* activeStream = nullptr;
    juce::String product, currentVersion, endpoint, productName;
    const juce::String keyPrefix { "updates." };
    juce::int64 nextAllowedMs = 0;
    juce::int32 consecutiveFailures = 0;
    Info info;
    juce::SharedResourcePointer<kivo4::ui::detail::SharedSettingsFile> settings;
    std::atomic<bool> inFlight { false };
    std::unique_ptr<RequestWorker> worker;

private:
    bool checksSwitchedOn();
    bool isCancelled() const;

    /** What one request brought back: its status, the Location of a redirect, the body of a 200
        answer (at most a little over 16 KiB). Status 0 when it failed or was cancelled. */
    struct Exchange
    {
        int status = 0;
        juce::String location;
        juce::MemoryBlock body;
    };

    Exchange exchangeOnce (const juce::URL& url, const juce::String& headers);

    /** The body of the 200 answer, following the redirects a check may follow; empty on any
        failure. */
    juce::MemoryBlock fetchBody (const juce::URL& url, const juce::String& headers);

    static juce::String requestHeaders (const juce::String& productName, const juce::String& version);

    void store (const Info& result);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Checker)
};
} // namespace quarle::updates

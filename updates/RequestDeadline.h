#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace quarle::updates
{
/** A watchdog: calls its function once, on a thread of its own, when the given time passes
    before finish() is called. After finish() returns, the function never runs. */
class RequestDeadline
{
public:
    RequestDeadline (int milliseconds, std::function<void()> onExpire);
    ~RequestDeadline();

    /** Stops the watchdog and waits for its thread to end. Harmless when called again. */
    void finish();

private:
    void watch (int milliseconds, const std::function<void()>& onExpire);

    std::mutex mutex;
    std::condition_variable wake;
    bool done = false;
    std::thread thread;

    RequestDeadline (const RequestDeadline&) = delete;
    RequestDeadline& operator= (const RequestDeadline&) = delete;
};
} // namespace quarle::updates

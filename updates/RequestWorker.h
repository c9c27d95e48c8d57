#pragma once

#include <atomic>
#include <functional>
#include <thread>

namespace quarle::updates
{
/** One named thread that runs one task once, at a background priority. Destroying it waits for
    the task to end. */
class RequestWorker
{
public:
    explicit RequestWorker (const char* name) noexcept : threadName (name) {}
    ~RequestWorker();

    /** Starts the task on the worker's thread; false, doing nothing, when it was started before.
        Throws std::system_error when the system cannot make a thread. */
    bool start (std::function<void()> task);

    /** Waits for the task to end, if it runs. */
    void join();

    const char* const threadName;

    /** Set once the task should give up: its stream is cancelled and its result is a failure. */
    std::atomic<bool> cancelled { false };

private:
    void body (const std::function<void()>& task) const;

    bool started = false;
    std::thread thread;

    RequestWorker (const RequestWorker&) = delete;
    RequestWorker& operator= (const RequestWorker&) = delete;
};
} // namespace quarle::updates

/*
 * Runs a watchdog thread that waits until the deadline or finish(), and calls its function only
 * when the wait times out.
 */
#include "updates/RequestDeadline.h"

#include <chrono>

namespace quarle::updates
{
RequestDeadline::RequestDeadline (int milliseconds, std::function<void()> onExpire)
    : thread ([this, milliseconds, onExpire = std::move (onExpire)] { watch (milliseconds, onExpire); })
{
}

RequestDeadline::~RequestDeadline()
{
    finish();
}

void RequestDeadline::finish()
{
    {
        const std::lock_guard<std::mutex> lock (mutex);
        done = true;
    }

    wake.notify_all();

    // A thread cannot join itself (std::thread throws), so finish() run from the watchdog thread
    // skips the join.
    if (thread.joinable() && thread.get_id() != std::this_thread::get_id())
        thread.join();
}

void RequestDeadline::watch (int milliseconds, const std::function<void()>& onExpire)
{
    std::unique_lock<std::mutex> lock (mutex);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (milliseconds);

    // The predicate also covers a finish() that set done before this wait began.
    if (wake.wait_until (lock, deadline, [this] { return done; }))
        return;

    // Released first, so a finish() reached from onExpire does not deadlock on the mutex.
    lock.unlock();
    onExpire();
}
} // namespace quarle::updates

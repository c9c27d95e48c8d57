/*
 * Runs test steps on the real message loop while a 5 ms timer measures how late the loop delivers
 * timers. It then checks that the recorder's single gesture ended inside an idle window, widened
 * by that worst lateness.
 */
#include "TimedRun.h"

#include "support/MessageLoop.h"

namespace kivo4::testing
{
namespace
{
constexpr int probeIntervalMs = 5;
constexpr double earliestEndMs = 399.0;
constexpr double latestEndMs = 460.0;
} // namespace

TimedRun::TimedRun()
{
    startTimer (probeIntervalMs);
}

TimedRun::~TimedRun()
{
    stopTimer();
}

void TimedRun::timerCallback()
{
    const auto now = juce::Time::getMillisecondCounterHiRes();

    // The first tick has nothing to compare against. Example: ticks at 100 ms and 112 ms record 7
    // ms of lateness.
    if (lastTickMs > 0.0)
        worstLatenessMs = juce::jmax (worstLatenessMs, now - lastTickMs - probeIntervalMs);

    lastTickMs = now;
}

void TimedRun::stepEvery (int count, int gapMs, const std::function<void()>& step)
{
    for (int i = 0; i < count; ++i)
    {
        if (i > 0)
            fyrel::test::runMessageLoopFor (gapMs);

        lastStepMs = juce::Time::getMillisecondCounterHiRes();
        step();
    }

    // 700 ms covers the 460 ms latest end plus room for timer lateness.
    fyrel::test::runMessageLoopFor (700);
}

::testing::AssertionResult TimedRun::endedAtFirstCheckAfterIdle (const GestureRecorder& recorder) const
{
    const auto gestures = recorder.gestures();

    if (gestures.size() != 1 || gestures[0].endedMs <= 0.0)
        return ::testing::AssertionFailure() << "not one ended gesture: " << recorder.text();

    const auto idle = gestures[0].endedMs - lastStepMs;
    // Example: last step at 1000 ms with 12 ms worst lateness passes only if the end falls between
    // 1399 ms and 1472 ms.
    const auto latest = latestEndMs + worstLatenessMs;

    if (idle < earliestEndMs || idle > latest)
        return ::testing::AssertionFailure() << "ended " << idle << " ms after the last step, not within "
                                             << earliestEndMs << " to " << latest << " ms (timer lateness "
                                             << worstLatenessMs << " ms)";

    return ::testing::AssertionSuccess();
}
} // namespace kivo4::testing

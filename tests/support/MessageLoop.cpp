#include "support/MessageLoop.h"

#include <juce_events/juce_events.h>

namespace juce
{
// The plug-in is built without modal loops, so MessageManager::runDispatchLoopUntil does not
// exist in the code under test. This is the primitive that loop is made of on Linux.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace fyrel::test
{
void runMessageLoopFor (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + milliseconds;

    while (juce::Time::getMillisecondCounterHiRes() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
}

bool runMessageLoopUntil (const std::function<bool()>& condition, int timeoutMilliseconds)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + timeoutMilliseconds;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounterHiRes() >= end)
            return condition();

        runMessageLoopFor (10);
    }

    return true;
}
} // namespace fyrel::test

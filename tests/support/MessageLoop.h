#pragma once

#include <functional>

namespace fyrel::test
{
/** Runs the real JUCE message loop on this thread for the given time: timers fire, asynchronous
    callbacks and posted messages are delivered, as they would be in a host. */
void runMessageLoopFor (int milliseconds);

/** Runs the message loop until the condition holds, for the given time at most; whether it
    holds in the end. A slow machine only makes it wait longer. */
bool runMessageLoopUntil (const std::function<bool()>& condition, int timeoutMilliseconds = 5000);
} // namespace fyrel::test

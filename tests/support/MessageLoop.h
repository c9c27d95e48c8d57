#pragma once

namespace fyrel::test
{
/** Runs the real JUCE message loop on this thread for the given time: timers fire, asynchronous
    callbacks and posted messages are delivered, as they would be in a host. */
void runMessageLoopFor (int milliseconds);
} // namespace fyrel::test

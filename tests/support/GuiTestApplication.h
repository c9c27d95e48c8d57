#pragma once

#include <juce_events/juce_events.h>

namespace fyrel::test
{
/** Called once, on the message thread, before the tests of a GUI test program run, with the
    program's command line; each such program defines it. */
void configureGuiTests (const juce::StringArray& arguments);

/** Called once after the tests, before the application quits; each such program defines it. */
void finishGuiTests();

} // namespace fyrel::test

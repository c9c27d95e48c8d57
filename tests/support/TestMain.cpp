#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// Every test program runs with JUCE's message manager alive, as a host would provide it, so
// components, timers and asynchronous callbacks behave as they do in the plug-in.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    return RUN_ALL_TESTS();
}

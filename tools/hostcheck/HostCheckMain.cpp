/*
 * Reads the format and the plug-in path from the command line into the shared PluginUnderTest
 * settings. It then runs every registered Google Test, or with --demo it plays a tone through one
 * loaded instance and prints the levels. Before JUCE starts, it points HOME and the XDG folders at
 * a new temporary directory, which it deletes once the run ends. The plug-in formats are released
 * while the JUCE initialiser still exists.
 */
#include "PluginUnderTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

namespace
{
constexpr double demoRate = 48000.0;
constexpr int demoBlock = 512;

// The -150 floor makes a silent buffer (gain 0) print -150 rather than minus infinity.
float decibels (float gain) { return juce::Decibels::gainToDecibels (gain, -150.0f); }

/** Plays two seconds of a 1 kHz tone at -12 dBFS through the plug-in and reports what came out. */
int runDemo()
{
    juce::String error;
    auto instance = PluginUnderTest::current().load (demoRate, demoBlock, error);

    if (instance == nullptr)
    {
        std::cerr << "Could not load the plug-in: " << error << "\n";
        return 1;
    }

    // Two seconds of stereo at 48 kHz is 96000 samples per channel.
    juce::AudioBuffer<float> input (2, static_cast<int> (demoRate * 2));

    for (int i = 0; i < input.getNumSamples(); ++i)
    {
        // A gain of 0.25 is about -12.04 dBFS peak. A sine's RMS is 3 dB below its peak, so the
        // input prints about -15.05 dBFS RMS.
        const auto sample = 0.25f * static_cast<float> (std::sin (juce::MathConstants<double>::twoPi * 1000.0 * i / demoRate));
        input.setSample (0, i, sample);
        input.setSample (1, i, sample);
    }

    const auto output = processThrough (*instance, input, demoBlock);

    std::cout << PluginUnderTest::current().formatName << " " << instance->getName() << " " << instance->getPluginDescription().version << "\n"
              << "  sample rate " << demoRate << " Hz, block " << demoBlock << ", reported latency " << instance->getLatencySamples() << " samples\n"
              << "  input  peak " << decibels (input.getMagnitude (0, input.getNumSamples())) << " dBFS, RMS "
              << decibels (input.getRMSLevel (0, 0, input.getNumSamples())) << " dBFS\n"
              << "  output peak " << decibels (output.getMagnitude (0, output.getNumSamples())) << " dBFS, RMS "
              << decibels (output.getRMSLevel (0, 0, output.getNumSamples())) << " dBFS\n";
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    auto& plugin = PluginUnderTest::current();
    bool demo = false;

    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);

        // Google Test has already removed its own flags from argv. Unknown arguments are ignored,
        // and so is a --format or --plugin with nothing after it. A relative --plugin path is
        // resolved against the working directory.
        if (arg == "--format" && i + 1 < argc)
            plugin.formatName = argv[++i];
        else if (arg == "--plugin" && i + 1 < argc)
            plugin.path = juce::File::getCurrentWorkingDirectory().getChildFile (argv[++i]).getFullPathName();
        else if (arg == "--demo")
            demo = true;
    }

    // Exit code 2 marks a usage error, apart from 1 for a failed demo load or failing tests.
    if (plugin.formatName.isEmpty() || plugin.path.isEmpty())
    {
        std::cerr << "usage: FyrelHostCheck --format VST3|LV2 --plugin <bundle or LV2 folder> [--demo]\n";
        return 2;
    }

    // A host of our own must not pick up copies installed in the user's folders, nor leave files
    // there: everything it reads or writes under the home folder goes to a throwaway one.
    const auto home = juce::File::createTempFile ("fyrel-hostcheck-home");
    home.createDirectory();
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    // The XDG folders are set explicitly because the caller's environment may point them outside
    // HOME.
    setenv ("XDG_DATA_HOME", home.getChildFile (".local/share").getFullPathName().toRawUTF8(), 1);
    setenv ("XDG_CONFIG_HOME", home.getChildFile (".config").getFullPathName().toRawUTF8(), 1);

    int result;

    {
        const juce::ScopedJuceInitialiser_GUI juceInitialiser;
        // shutDown runs inside this scope, so the format manager and the cached description are
        // released before the initialiser shuts JUCE down.
        result = demo ? runDemo() : RUN_ALL_TESTS();
        plugin.shutDown();
    }

    // The directory is removed only after the initialiser's scope has closed.
    home.deleteRecursively();
    return result;
}

/*
 * Google Tests that load the built plug-in through JUCE's hosting of the chosen format and check
 * what a host would see. They cover its identity, its parameters and their texts, bus layouts,
 * pass-through when powered off or bypassed, the program name, a state round trip and handling of
 * non-finite values. Each test loads fresh instances at 48 kHz with 512-sample blocks and feeds
 * them audio through processThrough. Checks that JUCE's LV2 hosting cannot make are skipped or
 * narrowed with isVst3.
 */
#include "PluginUnderTest.h"
#include "Vst3ProgramList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

struct HostCheck : ::testing::Test
{
    // It uses EXPECT because ASSERT cannot be used in a function that returns a value. Each caller
    // then ASSERTs that the instance is not null, to stop its test.
    std::unique_ptr<juce::AudioPluginInstance> load()
    {
        juce::String error;
        auto instance = PluginUnderTest::current().load (sampleRate, blockSize, error);
        EXPECT_NE (instance, nullptr) << error;
        return instance;
    }

    bool isVst3() const { return PluginUnderTest::current().formatName == "VST3"; }

    /** Hosts hand parameter changes to a plug-in with the next block of audio. */
    static void deliverParameterChanges (juce::AudioPluginInstance& instance)
    {
        juce::AudioBuffer<float> silence (2, blockSize);
        silence.clear();
        // The output is thrown away; only the processing of the block matters.
        processThrough (instance, silence, blockSize);
    }

    /** Plays a signal through with one switch of the plug-in's or the host's set, and counts the
        samples from `from` on that are not the input's from `latency` samples before. */
    static int samplesNotDelayedInput (juce::AudioPluginInstance& instance, juce::AudioProcessorParameter& onlySwitch,
                                       float switchValue, int numSamples, int from)
    {
        // The switch is set before the signal, so the first block of processThrough carries it.
        onlySwitch.setValueNotifyingHost (switchValue);

        const auto input = testSignal (numSamples);
        const auto output = processThrough (instance, input, blockSize);
        // Latency is read after processing, so any latency the plug-in reported during these
        // blocks is the one used.
        const auto latency = instance.getLatencySamples();
        int mismatches = 0;

        // memcmp compares bit patterns, so -0.0 against 0.0, or two different NaNs, count as
        // mismatches where == would not. `from` must be at least the latency, so that i - latency
        // stays inside the input.
        for (int ch = 0; ch < 2; ++ch)
            for (int i = from; i < input.getNumSamples(); ++i)
                if (std::memcmp (output.getReadPointer (ch, i), input.getReadPointer (ch, i - latency), sizeof (float)) != 0)
                    ++mismatches;

        return mismatches;
    }

    /** A repeatable stereo signal that uses the whole range, so a changed bit anywhere shows. */
    static juce::AudioBuffer<float> testSignal (int numSamples)
    {
        juce::AudioBuffer<float> signal (2, numSamples);
        // The fixed seed makes the signal the same on every run and for both instances in a test.
        juce::Random random (20261216);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < numSamples; ++i)
                signal.setSample (ch, i, 0.9f * (2.0f * random.nextFloat() - 1.0f) * static_cast<float> (std::sin (0.001 * i + ch)));

        return signal;
    }
};

struct ExpectedParameter
{
    const char* name;
    float defaultValue; // normalised, as a host stores it
    const char* label;
    bool isBoolean;
};

// The order matters: for VST3 the parameter at index i must be the one at index i here.
const ExpectedParameter expectedParameters[] {
    { "Drive", 0.2f, "%", false },
    { "Tone", 0.5f, "dB", false },
    { "Mix", 1.0f, "%", false },
    { "Output", 0.5f, "dB", false },
    { "Input Cal", 0.5f, "dB", false },
    { "Auto", 1.0f, "", true },
    { "Power", 1.0f, "", true },
};
} // namespace

TEST_F (HostCheck, IdentifiesItselfAsTheProduct)
{
    const auto instance = load();
    ASSERT_NE (instance, nullptr);

    const auto description = instance->getPluginDescription();
    EXPECT_EQ (description.name, "Fyrel Saturator");
    EXPECT_EQ (description.manufacturerName, "Quarle Audio");
    EXPECT_FALSE (description.isInstrument);
    EXPECT_EQ (instance->getTotalNumInputChannels(), 2);
    EXPECT_EQ (instance->getTotalNumOutputChannels(), 2);
    EXPECT_FALSE (instance->acceptsMidi());
    EXPECT_FALSE (instance->producesMidi());
    // The latency is only required to be non-negative here; the bypass test below requires it to
    // be positive.
    EXPECT_GE (instance->getLatencySamples(), 0);

    if (isVst3())
    {
        // The version is checked only for VST3.
        EXPECT_EQ (description.version, "0.2.12");
    }
}

TEST_F (HostCheck, ShowsTheSevenParametersWithTheirDefaults)
{
    const auto instance = load();
    ASSERT_NE (instance, nullptr);

    // The wrappers add the host's own bypass to the product's seven parameters.
    const auto& parameters = instance->getParameters();
    // Eight parameters: the seven in expectedParameters plus Bypass.
    ASSERT_EQ (parameters.size(), 8);
    EXPECT_NE (parameterNamed (*instance, "Bypass"), nullptr);

    for (int i = 0; i < 7; ++i)
    {
        const auto& expected = expectedParameters[i];
        SCOPED_TRACE (expected.name);

        auto* parameter = parameterNamed (*instance, expected.name);
        ASSERT_NE (parameter, nullptr);
        // A fresh instance must hold its defaults both as its declared default and as its current
        // value.
        EXPECT_NEAR (parameter->getDefaultValue(), expected.defaultValue, 1.0e-6f);
        EXPECT_NEAR (parameter->getValue(), expected.defaultValue, 1.0e-6f);
        EXPECT_TRUE (parameter->isAutomatable());

        // VST3 keeps the plug-in's order, labels and stepped switches; LV2 has no parameter order.
        if (isVst3())
        {
            // The check compares pointers, so the parameter found by name must sit at the same
            // index as in expectedParameters.
            EXPECT_EQ (parameters[i], parameter);
            EXPECT_EQ (parameter->getLabel(), expected.label);

            if (expected.isBoolean)
            {
                // The Auto and Power switches must expose exactly two steps, on and off.
                EXPECT_EQ (parameter->getNumSteps(), 2);
            }
        }
    }
}

TEST_F (HostCheck, ParameterRangesReadAsTheirPlainValues)
{
    if (! isVst3())
        GTEST_SKIP() << "JUCE's LV2 host shows values as normalised numbers, not the plug-in's texts";

    const auto instance = load();
    ASSERT_NE (instance, nullptr);

    // The texts are compared exactly, so each parameter's number of decimals is part of what is
    // checked.
    const std::tuple<const char*, const char*, const char*> ranges[] {
        { "Drive", "0.0", "100.0" },
        { "Tone", "-6.00", "6.00" },
        { "Mix", "0.0", "100.0" },
        { "Output", "-12.00", "12.00" },
        { "Input Cal", "-12.00", "12.00" },
    };

    for (const auto& [name, lowest, highest] : ranges)
    {
        auto* parameter = parameterNamed (*instance, name);
        ASSERT_NE (parameter, nullptr) << name;
        // Normalised 0 and 1 are the two ends of each range; 64 is the longest text allowed.
        EXPECT_EQ (parameter->getText (0.0f, 64), lowest) << name;
        EXPECT_EQ (parameter->getText (1.0f, 64), highest) << name;
    }
}

TEST_F (HostCheck, BusLayoutsAcceptedAndRefused)
{
    const auto instance = load();
    ASSERT_NE (instance, nullptr);

    using Set = juce::AudioChannelSet;
    const auto layout = [] (Set in, Set out)
    {
        juce::AudioProcessor::BusesLayout result;
        result.inputBuses.add (in);
        result.outputBuses.add (out);
        return result;
    };

    // A running VST3 plug-in cannot be asked; hosts change layouts while it is stopped.
    instance->releaseResources();
    EXPECT_TRUE (instance->checkBusesLayoutSupported (layout (Set::stereo(), Set::stereo())));

    if (! isVst3())
        GTEST_SKIP() << "an LV2 plug-in has fixed ports: the host sees only the default stereo layout";

    // Mono to mono and mono to stereo are accepted. Stereo down to mono and 5.1 are refused.
    EXPECT_TRUE (instance->checkBusesLayoutSupported (layout (Set::mono(), Set::mono())));
    EXPECT_TRUE (instance->checkBusesLayoutSupported (layout (Set::mono(), Set::stereo())));
    EXPECT_FALSE (instance->checkBusesLayoutSupported (layout (Set::stereo(), Set::mono())));
    EXPECT_FALSE (instance->checkBusesLayoutSupported (layout (Set::create5point1(), Set::create5point1())));
}

TEST_F (HostCheck, PoweredOffPassesInputDelayedByReportedLatencyBitForBit)
{
    const auto instance = load();
    ASSERT_NE (instance, nullptr);

    // One second (48000 samples) is played with Power at 0, and samples are compared from 4800
    // onwards, a tenth of a second, to leave room for the ramp.
    auto* power = parameterNamed (*instance, "Power");
    ASSERT_NE (power, nullptr);

    // Past the switch's short ramp, every sample is the input's, `latency` samples later.
    EXPECT_EQ (samplesNotDelayedInput (*instance, *power, 0.0f, static_cast<int> (sampleRate), static_cast<int> (sampleRate / 10)), 0)
        << "latency " << instance->getLatencySamples();
}

TEST_F (HostCheck, HostBypassPassesInputDelayedByReportedLatencyBitForBit)
{
    const auto instance = load();
    ASSERT_NE (instance, nullptr);
    // load waits at most five seconds for a non-zero latency. This stops the test if none arrived,
    // since the comparison relies on the reported figure.
    ASSERT_GT (instance->getLatencySamples(), 0);

    // Half a second (24000 samples) is played, and samples are compared from 512 onwards, that is,
    // from the second block.
    auto* bypass = parameterNamed (*instance, "Bypass");
    ASSERT_NE (bypass, nullptr);

    // The wrapper takes the bypass with the first block; from the second every sample must be
    // the input's, `latency` samples later, with no ramp at all.
    EXPECT_EQ (samplesNotDelayedInput (*instance, *bypass, 1.0f, static_cast<int> (sampleRate / 2), blockSize), 0)
        << "latency " << instance->getLatencySamples();
}

TEST_F (HostCheck, TheOneProgramIsNamedDefault)
{
    const auto instance = load();
    ASSERT_NE (instance, nullptr);

    // JUCE's VST3 host lists no program below two, so the VST3 is asked as other hosts ask it;
    // the LV2 exports its program as a preset, which JUCE's LV2 host lists.
    const auto names = isVst3() ? vst3ProgramListNames (*instance) : juce::StringArray { instance->getProgramName (0) };
    EXPECT_EQ (names.joinIntoString ("|"), "Default");

    if (! isVst3())
    {
        // For LV2 the check also requires that there is exactly one program.
        EXPECT_EQ (instance->getNumPrograms(), 1);
    }
}

TEST_F (HostCheck, PoweredOnProcessesAudio)
{
    const auto instance = load();
    ASSERT_NE (instance, nullptr);

    const auto input = testSignal (static_cast<int> (sampleRate));
    const auto output = processThrough (*instance, input, blockSize);

    for (int ch = 0; ch < 2; ++ch)
    {
        const auto rms = output.getRMSLevel (ch, 0, output.getNumSamples());
        EXPECT_TRUE (std::isfinite (rms));
        // An RMS above 0.01 (-40 dBFS) on each channel shows that sound came through.
        EXPECT_GT (rms, 0.01f) << "channel " << ch;
    }
}

TEST_F (HostCheck, SavedStateRestoresIntoASecondInstance)
{
    const auto first = load();
    ASSERT_NE (first, nullptr);

    // Every value differs from its default. Auto and Power go from 1 to 0.
    const std::pair<const char*, float> changes[] {
        { "Drive", 0.734f }, { "Tone", 0.125f }, { "Mix", 0.5f }, { "Output", 0.75f }, { "Input Cal", 0.25f }, { "Auto", 0.0f }, { "Power", 0.0f }
    };

    for (const auto& [name, value] : changes)
        parameterNamed (*first, name)->setValueNotifyingHost (value);

    // The changes reach the plug-in with a block before its state is saved.
    deliverParameterChanges (*first);

    juce::MemoryBlock state;
    first->getStateInformation (state);
    ASSERT_GT (state.getSize(), 0u);

    const auto second = load();
    ASSERT_NE (second, nullptr);
    second->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    // The restored values reach the plug-in with a block before its state is read back.
    deliverParameterChanges (*second);

    juce::MemoryBlock restoredState;
    second->getStateInformation (restoredState);
    // Saving again must produce byte-identical state.
    EXPECT_EQ (restoredState, state);

    for (const auto& [name, value] : changes)
        EXPECT_NEAR (parameterNamed (*second, name)->getValue(), parameterNamed (*first, name)->getValue(), 1.0e-6f) << name;

    // Agreement alone would pass if both instances had kept their defaults, so the Drive value
    // itself is checked.
    EXPECT_NEAR (parameterNamed (*second, "Drive")->getValue(), 0.734f, 0.001f);
}

TEST_F (HostCheck, NonFiniteParameterValuesNeverReachTheAudio)
{
    const auto instance = load();
    ASSERT_NE (instance, nullptr);

    // A quarter second is 12000 samples.
    const auto input = testSignal (static_cast<int> (sampleRate / 4));
    const auto allFinite = [] (const juce::AudioBuffer<float>& buffer)
    {
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                if (! std::isfinite (buffer.getSample (ch, i)))
                    return false;

        return true;
    };

    for (const auto& expected : expectedParameters)
    {
        auto* parameter = parameterNamed (*instance, expected.name);
        ASSERT_NE (parameter, nullptr) << expected.name;

        // Each of the seven parameters gets NaN, +infinity and -infinity in turn: 21 checks.
        for (const auto value : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                  -std::numeric_limits<float>::infinity() })
        {
            SCOPED_TRACE (juce::String (expected.name) + " = " + juce::String (value));
            parameter->setValueNotifyingHost (value);
            EXPECT_TRUE (allFinite (processThrough (*instance, input, blockSize)));

            // A number again brings the sound back: nothing inside stayed poisoned.
            parameter->setValueNotifyingHost (expected.defaultValue);
            const auto output = processThrough (*instance, input, blockSize);
            EXPECT_TRUE (allFinite (output));
            // The RMS is taken over the second half, samples 6000 to 12000 of channel 0, which
            // leaves the first half for the sound to recover.
            EXPECT_GT (output.getRMSLevel (0, output.getNumSamples() / 2, output.getNumSamples() / 2), 0.01f);
        }
    }
}

TEST_F (HostCheck, TypedTextThatIsNotANumberLeavesTheParameterAlone)
{
    if (! isVst3())
        GTEST_SKIP() << "JUCE's LV2 host reads typed text itself, without asking the plug-in";

    const auto instance = load();
    ASSERT_NE (instance, nullptr);

    for (const auto* name : { "Drive", "Tone", "Mix", "Output", "Input Cal" })
    {
        auto* parameter = parameterNamed (*instance, name);
        ASSERT_NE (parameter, nullptr) << name;
        parameter->setValueNotifyingHost (0.75f);
        // The 0.75 value is delivered first, so an unchanged parameter must still read 0.75 after
        // the bad texts.
        deliverParameterChanges (*instance);

        for (const auto* text : { "nan", "inf", "-inf" })
            EXPECT_NEAR (parameter->getValueForText (text), 0.75f, 1.0e-6f) << name << " " << text;

        // Text made from 0.25 must read back within 0.001, so valid typed numbers still work.
        EXPECT_NEAR (parameter->getValueForText (parameter->getText (0.25f, 64)), 0.25f, 0.001f) << name;
    }
}

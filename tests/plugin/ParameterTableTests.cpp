/*
 * Pins down what a host sees of FyrelAudioProcessor: the order and settings of its parameters, how
 * typed text is read, the plain values behind the raw pointers, its identity and program answers,
 * its user-preset adapter and the bus layouts it accepts. Each test builds its own processor, so
 * every starting value comes from construction and nothing carries over between tests. The
 * expectedFloats table drives both the order check and the typed-text check, so its rows must
 * follow the host order of the float parameters.
 */
#include "plugin/PluginProcessor.h"
#include "plugin/ProductIdentity.h"

#include <gtest/gtest.h>

namespace
{
// One row per float parameter. defaultText is the string the host gets from getText for the
// default value when it allows 64 characters.
struct ExpectedFloatParameter
{
    const char* id;
    const char* name;
    float minimum;
    float maximum;
    float step;
    float defaultValue;
    const char* label;
    const char* defaultText;
};

// The rows are in host order: the first test pairs row i with params[i]. Reordering the rows
// without reordering the processor's parameters fails that test.
const ExpectedFloatParameter expectedFloats[] {
    { "drive",  "Drive",       0.0f, 100.0f, 0.1f,  20.0f,  "%",  "20.0" },
    { "tone",   "Tone",       -6.0f,   6.0f, 0.01f,  0.0f,  "dB", "0.00" },
    { "mix",    "Mix",         0.0f, 100.0f, 0.1f,  100.0f, "%",  "100.0" },
    { "output", "Output",    -12.0f,  12.0f, 0.01f,  0.0f,  "dB", "0.00" },
    { "incal",  "Input Cal", -12.0f,  12.0f, 0.01f,  0.0f,  "dB", "0.00" },
};
} // namespace

TEST (ParameterTable, HostSeesFloatsThenSwitchesInTableOrder)
{
    FyrelAudioProcessor processor;
    const auto& params = processor.getParameters();
    // Seven parameters, five floats then two switches. The loops below index by position, so the
    // count is asserted before any indexing.
    ASSERT_EQ (params.size(), 7);

    for (int i = 0; i < 5; ++i)
    {
        const auto& expected = expectedFloats[i];
        SCOPED_TRACE (expected.id);

        // dynamic_cast gives null when the slot holds another parameter type, and ASSERT_NE turns
        // that into a failed test instead of a crash.
        auto* p = dynamic_cast<juce::AudioParameterFloat*> (params[i]);
        ASSERT_NE (p, nullptr);
        EXPECT_EQ (p->getParameterID(), expected.id);
        EXPECT_EQ (p->getVersionHint(), 1);
        EXPECT_EQ (p->getName (64), expected.name);
        EXPECT_EQ (p->getLabel(), expected.label);
        // Exact comparisons hold because the expected bounds and steps are the same float literals
        // the range is built from.
        EXPECT_EQ (p->range.start, expected.minimum);
        EXPECT_EQ (p->range.end, expected.maximum);
        EXPECT_EQ (p->range.interval, expected.step);
        // A skew of 1 with symmetricSkew off keeps the mapping between plain and normalised values
        // linear.
        EXPECT_EQ (p->range.skew, 1.0f);
        EXPECT_FALSE (p->range.symmetricSkew);
        EXPECT_EQ (p->get(), expected.defaultValue);
        // The cast reaches the base-class getText, which takes a normalised value. For drive, 20
        // in a 0 to 100 range converts to 0.2, and that must print back as "20.0".
        EXPECT_EQ (static_cast<juce::AudioProcessorParameter*> (p)->getText (p->convertTo0to1 (expected.defaultValue), 64), expected.defaultText);
        EXPECT_TRUE (p->isAutomatable());
        EXPECT_FALSE (p->isMetaParameter());
        EXPECT_FALSE (p->isOrientationInverted());
        EXPECT_EQ (p->getCategory(), juce::AudioProcessorParameter::genericParameter);
    }

    // Id and name pairs for the two switches, which sit in slots 5 and 6.
    const char* switches[][2] { { "auto", "Auto" }, { "power", "Power" } };

    for (int i = 0; i < 2; ++i)
    {
        auto* p = dynamic_cast<juce::AudioParameterBool*> (params[5 + i]);
        ASSERT_NE (p, nullptr);
        EXPECT_EQ (p->getParameterID(), switches[i][0]);
        EXPECT_EQ (p->getName (64), switches[i][1]);
        EXPECT_EQ (p->getVersionHint(), 1);
        // Both switches start switched on.
        EXPECT_TRUE (p->get());
        EXPECT_EQ (p->getLabel(), "");
    }
}

TEST (ParameterTable, TypedTextThatIsNotAFiniteNumberLeavesTheValueWhereItIs)
{
    FyrelAudioProcessor processor;

    for (const auto& expected : expectedFloats)
    {
        SCOPED_TRACE (expected.id);
        auto* p = processor.parameters.getParameter (expected.id);
        // Moving away from the default first means an unchanged result proves the text was
        // ignored, not that it happened to match the default. For drive, 0.3 is a plain 30.
        p->setValueNotifyingHost (0.3f);
        const auto current = p->getValue();

        // Each string either names a value that is not finite or overflows a float, as "1e999"
        // does. For every one of them the parameter must return its current normalised value.
        for (const auto* text : { "nan", "NaN", "-nan", "inf", "-inf", "infinity", "1e999" })
            EXPECT_EQ (p->getValueForText (text), current) << text;

        // Numbers still read as the framework reads them, clamped into the range.
        EXPECT_FLOAT_EQ (p->getValueForText ("1"), p->convertTo0to1 (1.0f));
        // 1e30 is finite, so it is clamped to the top of the range, which is 1 once normalised.
        EXPECT_EQ (p->getValueForText ("1e30"), 1.0f);
    }

    // For the switches the test asks only for a finite result, not for a particular value.
    for (const auto* id : { "auto", "power" })
        EXPECT_TRUE (std::isfinite (processor.parameters.getParameter (id)->getValueForText ("nan"))) << id;
}

TEST (ParameterTable, RawValuesPointAtPlainParameterValues)
{
    FyrelAudioProcessor processor;
    // Normalised 0.5 on drive's 0 to 100 range is a plain 50, and normalised 0 on output's -12 to
    // 12 range is a plain -12. The raw pointers must hold these plain values, and the parameters
    // left alone must still hold their defaults.
    processor.parameters.getParameter ("drive")->setValueNotifyingHost (0.5f);
    processor.parameters.getParameter ("output")->setValueNotifyingHost (0.0f);
    processor.parameters.getParameter ("power")->setValueNotifyingHost (0.0f);

    EXPECT_FLOAT_EQ (processor.rawDrive->load(), 50.0f);
    EXPECT_FLOAT_EQ (processor.rawOutput->load(), -12.0f);
    EXPECT_EQ (processor.rawPower->load(), 0.0f);
    EXPECT_EQ (processor.rawAuto->load(), 1.0f);
    EXPECT_EQ (processor.rawTone->load(), 0.0f);
    EXPECT_EQ (processor.rawMix->load(), 100.0f);
    EXPECT_EQ (processor.rawIncal->load(), 0.0f);
}

TEST (ProcessorAnswers, IdentityProgramsMidiAndTail)
{
    FyrelAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "Fyrel Saturator");
    EXPECT_STREQ (fyrel::productCode, "Fyr1");
    EXPECT_STREQ (fyrel::productVersion, "0.2.12");
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "Default");
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_TRUE (processor.hasEditor());
    // No parameter is offered to the host as the bypass. The power switch stays an ordinary
    // parameter.
    EXPECT_EQ (processor.getBypassParameter(), nullptr);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getMainBusNumInputChannels(), 2);
    EXPECT_EQ (processor.getMainBusNumOutputChannels(), 2);
}

TEST (ProcessorAnswers, PresetAdapterDescribesThisProduct)
{
    FyrelAudioProcessor processor;
    const auto adapter = processor.makeUserPresetAdapter();
    EXPECT_EQ (adapter.processor, &processor);
    EXPECT_EQ (adapter.productCode, "Fyr1");
    EXPECT_EQ (adapter.folderName, "Fyrel Saturator");
    // The ids are compared as a vector, so their order matters as well as their presence.
    EXPECT_EQ (adapter.excludedParameterIds, (std::vector<std::string> { "power", "incal", "auto" }));
    EXPECT_EQ (adapter.shownSound, &processor.shownSound);
    EXPECT_TRUE (adapter.directories.empty());
    // None of the optional hooks is set for this product.
    EXPECT_FALSE (adapter.beforeApply || adapter.afterApply || adapter.skipOnLoad || adapter.captureExtras || adapter.applyExtras);
}

namespace
{
using Set = juce::AudioChannelSet;

// One input bus and one output bus, with whether checkBusesLayoutSupported must accept that pair.
struct LayoutCase
{
    const char* description;
    Set input;
    Set output;
    bool accepted;
};
} // namespace

TEST (BusLayouts, AcceptsExactlyMonoMonoStereoStereoAndMonoStereo)
{
    // Only three pairs pass: mono to mono, stereo to stereo and mono to stereo. Rejected are the
    // reverse of the last one, a disabled bus on either side, two discrete channels that are not
    // the stereo set, and any wider set.
    const LayoutCase cases[] {
        { "mono to mono", Set::mono(), Set::mono(), true },
        { "stereo to stereo", Set::stereo(), Set::stereo(), true },
        { "mono to stereo", Set::mono(), Set::stereo(), true },
        { "stereo to mono", Set::stereo(), Set::mono(), false },
        { "no input to stereo", Set::disabled(), Set::stereo(), false },
        { "stereo to nothing", Set::stereo(), Set::disabled(), false },
        { "LCR to LCR", Set::createLCR(), Set::createLCR(), false },
        { "discrete 2 to stereo", Set::discreteChannels (2), Set::stereo(), false },
        { "5.1 to 5.1", Set::create5point1(), Set::create5point1(), false },
    };

    FyrelAudioProcessor processor;

    for (const auto& c : cases)
    {
        // Each layout holds exactly one bus on each side.
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.input);
        layout.outputBuses.add (c.output);
        EXPECT_EQ (processor.checkBusesLayoutSupported (layout), c.accepted) << c.description;
    }
}

#include "PluginUnderTest.h"

namespace
{
constexpr const char* productName = "Fyrel Saturator";
}

juce::AudioPluginFormatManager& PluginUnderTest::formatManager() const
{
    if (formats == nullptr)
    {
        formats = std::make_unique<juce::AudioPluginFormatManager>();
        formats->addDefaultFormats();
    }

    return *formats;
}

void PluginUnderTest::shutDown()
{
    description.reset();
    formats.reset();
}

PluginUnderTest& PluginUnderTest::current()
{
    static PluginUnderTest instance;
    return instance;
}

juce::AudioPluginFormat* PluginUnderTest::findFormat (juce::String& error) const
{
    for (auto* format : formatManager().getFormats())
        if (format->getName() == formatName)
            return format;

    error = "this host has no " + formatName + " support";
    return nullptr;
}

std::unique_ptr<juce::PluginDescription> PluginUnderTest::describe (juce::AudioPluginFormat& format, juce::String& error) const
{
    if (description != nullptr)
        return std::make_unique<juce::PluginDescription> (*description);

    juce::OwnedArray<juce::PluginDescription> found;

    if (formatName == "LV2")
    {
        // An LV2 host names plug-ins by URI once it has read the bundles of a folder.
        for (const auto& uri : format.searchPathsForPlugins (juce::FileSearchPath (path), true, false))
            format.findAllTypesForFile (found, uri);
    }
    else
    {
        format.findAllTypesForFile (found, path);
    }

    for (auto* candidate : found)
    {
        if (candidate->name == productName)
        {
            description = std::make_unique<juce::PluginDescription> (*candidate);
            return std::make_unique<juce::PluginDescription> (*candidate);
        }
    }

    error = "no plug-in named " + juce::String (productName) + " in " + path;
    return nullptr;
}

std::unique_ptr<juce::AudioPluginInstance> PluginUnderTest::load (double sampleRate, int blockSize, juce::String& error) const
{
    auto* format = findFormat (error);

    if (format == nullptr)
        return nullptr;

    const auto found = describe (*format, error);

    if (found == nullptr)
        return nullptr;

    auto instance = formatManager().createPluginInstance (*found, sampleRate, blockSize, error);

    if (instance != nullptr)
    {
        instance->enableAllBuses();
        instance->prepareToPlay (sampleRate, blockSize);

        // A VST3 plug-in tells its host about a new latency from its audio callback, and the host
        // takes the news on its message thread: play one silent block and let the messages run,
        // as a DAW would have before the user presses play. On a busy machine the news can take
        // longer than a moment; the plug-in's latency is never zero, so the messages run until
        // the host reports one, within reason.
        juce::AudioBuffer<float> silence (instance->getTotalNumOutputChannels(), blockSize);
        silence.clear();
        juce::MidiBuffer midi;
        instance->processBlock (silence, midi);

        const auto giveUpAt = juce::Time::getMillisecondCounterHiRes() + 5000.0;
        auto* messages = juce::MessageManager::getInstance();
        messages->runDispatchLoopUntil (50);

        while (instance->getLatencySamples() == 0 && juce::Time::getMillisecondCounterHiRes() < giveUpAt)
            messages->runDispatchLoopUntil (10);
    }

    return instance;
}

juce::AudioBuffer<float> processThrough (juce::AudioPluginInstance& instance, const juce::AudioBuffer<float>& input, int blockSize)
{
    const auto channels = juce::jmax (instance.getTotalNumInputChannels(), instance.getTotalNumOutputChannels());
    juce::AudioBuffer<float> output (input.getNumChannels(), input.getNumSamples());
    juce::AudioBuffer<float> block (channels, blockSize);
    juce::MidiBuffer midi;

    for (int start = 0; start < input.getNumSamples(); start += blockSize)
    {
        const auto length = juce::jmin (blockSize, input.getNumSamples() - start);
        block.setSize (channels, length, false, false, true);
        block.clear();

        for (int ch = 0; ch < input.getNumChannels(); ++ch)
            block.copyFrom (ch, 0, input, ch, start, length);

        instance.processBlock (block, midi);

        for (int ch = 0; ch < input.getNumChannels(); ++ch)
            output.copyFrom (ch, start, block, ch, 0, length);
    }

    return output;
}

juce::AudioProcessorParameter* parameterNamed (juce::AudioPluginInstance& instance, const juce::String& name)
{
    for (auto* parameter : instance.getParameters())
        if (parameter->getName (64) == name)
            return parameter;

    return nullptr;
}

/*
 * Turns an Adapter into what the preset library works with: a Store that names the product and its
 * folders, and the processor's parameters filtered down to those a preset covers.
 */
#include "presets/Adapter.h"

#include "presets/PresetFolders.h"
#include "presets/PresetFormat.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>

namespace quarle::presets
{
Store Adapter::makeStore() const
{
    Store store;
    store.product = productCode;
    // A non-empty list from the plug-in is used as it is; otherwise the default folders are looked
    // up again from the environment on every call.
    store.directories = directories.empty() ? defaultUserPresetDirectories (folderName) : directories;
    return store;
}

std::vector<juce::AudioProcessorParameterWithID*> coveredParameters (const Adapter& adapter)
{
    std::vector<juce::AudioProcessorParameterWithID*> covered;

    if (adapter.processor == nullptr)
        return covered;

    const auto* bypass = adapter.processor->getBypassParameter();
    const auto& excluded = adapter.excludedParameterIds;

    for (auto* parameter : adapter.processor->getParameters())
    {
        auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter);

        if (withId == nullptr || parameter == bypass)
            continue;

        const auto id = withId->paramID.toStdString();

        if (std::find (excluded.begin(), excluded.end(), id) == excluded.end() && detail::isValidParameterId (id))
            covered.push_back (withId);
    }

    return covered;
}
} // namespace quarle::presets

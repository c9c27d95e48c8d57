#pragma once

#include "presets/Store.h"

#include <functional>
#include <string>
#include <vector>

namespace juce
{
class AudioProcessor;
class AudioProcessorParameterWithID;
} // namespace juce

struct ShownSound;

namespace quarle::presets
{
struct Preset;

/** What a plug-in tells the preset library about itself: whose parameters presets hold, which of
    them they leave alone, and where the files live. The hooks may be empty; callers test each one.
*/
struct Adapter
{
    juce::AudioProcessor* processor = nullptr;
    std::string productCode;
    std::string folderName;
    std::vector<std::string> excludedParameterIds;
    std::function<void()> beforeApply;
    std::function<void()> afterApply;
    std::function<bool (const std::string&)> skipOnLoad;
    std::function<void (Preset&)> captureExtras;
    std::function<void (const Preset&)> applyExtras;
    ShownSound* shownSound = nullptr;

    /** Preset folders in order of preference; empty means the default per-user folders. */
    std::vector<std::string> directories;

    /** The store of this product's presets, with the folders as they are right now. */
    Store makeStore() const;
};

/** The parameters that presets store and set, in the processor's order: every parameter with an
    id except the bypass parameter, the excluded ids, and ids that a preset line could not hold.
*/
std::vector<juce::AudioProcessorParameterWithID*> coveredParameters (const Adapter& adapter);
} // namespace quarle::presets

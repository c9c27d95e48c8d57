#pragma once

#include <functional>
#include <string>
#include <vector>

namespace juce
{
class AudioProcessor;
}

struct ShownSound;

namespace quarle::presets
{
struct Preset;
struct Store;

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
};
} // namespace quarle::presets

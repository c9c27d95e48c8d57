#pragma once

#include "../options/support/ScopedSettingsHome.h"
#include "editor/FyrelAudioProcessorEditor.h"

#include <memory>

namespace fyrel::test
{
/** A processor and its window, as a host opens it, with a settings folder of the test's own. */
struct EditorRig
{
    kivo4::testing::ScopedSettingsHome settingsHome;
    juce::TemporaryFile presetFolder;
    FyrelAudioProcessor processor;
    std::unique_ptr<FyrelAudioProcessorEditor> editor;

    /** Opens the window, at the size the processor remembers, its user presets kept in a
        folder of the test's own. */
    FyrelAudioProcessorEditor& open();

    /** Sets a parameter by its plain value, through the host's notification path. */
    void set (const char* id, float plainValue);

    /** Paints the whole window into an image at a pixel scale, as a screen of that density would. */
    juce::Image paint (float scale = 1.0f);
};
} // namespace fyrel::test

/*
 * Implements the rig's helpers: opening an editor on the rig's processor with presets saved in a
 * test folder, setting parameters through the host path, and painting the window offscreen at a
 * chosen pixel scale.
 */
#include "EditorRig.h"

namespace fyrel::test
{
FyrelAudioProcessorEditor& EditorRig::open()
{
    editor = std::make_unique<FyrelAudioProcessorEditor> (processor);
    editor->userPresetMenu.adapter.directories = { presetFolder.getFile().getFullPathName().toStdString() };
    return *editor;
}

void EditorRig::set (const char* id, float plainValue)
{
    auto* parameter = processor.parameters.getParameter (id);
    // convertTo0to1 maps the plain value onto the parameter's normalised range before the host is
    // notified.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

juce::Image EditorRig::paint (float scale)
{
    juce::Image image (juce::Image::ARGB, juce::roundToInt ((float) editor->getWidth() * scale),
                       juce::roundToInt ((float) editor->getHeight() * scale), true);
    juce::Graphics g (image);
    // The scale transform makes the editor paint as on a screen of that density, into an image
    // already sized and cleared to match.
    g.addTransform (juce::AffineTransform::scale (scale));
    editor->paint (g);
    return image;
}
} // namespace fyrel::test

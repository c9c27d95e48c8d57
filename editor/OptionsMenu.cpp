/*
 * Reads the current input calibration, builds the menu around it and the starting-point builder,
 * and opens it asynchronously under the options button. Every item's action holds a safe pointer
 * to the editor and does nothing once the window is gone. A calibration pick reaches the host as
 * one gesture through applyCalibrationTrim. The menu's closing result, from whatever item, goes to
 * userPresetMenuResult, which ignores ids outside the user section.
 */
#include "editor/FyrelAudioProcessorEditor.h"

#include "toolkit/ui/ParameterGesture.h"

// The options menu: the input calibration trims, the starting points and user presets, and the
// user options. It is built afresh at every opening, so its ticks are those of that moment.

namespace
{
constexpr std::array<float, 5> calibrationTrims { -6.0f, -3.0f, 0.0f, 3.0f, 6.0f };

/** A trim counts as chosen while the calibration sits within half a decibel of it. */
constexpr float trimTickTolerance = 0.5f;

juce::String trimLabel (float trimDb)
{
    // Positive trims get a plus sign and zero gets none, so the labels read -6 dB, -3 dB, 0 dB, +3
    // dB and +6 dB.
    return (trimDb > 0.0f ? "+" : "") + juce::String (juce::roundToInt (trimDb)) + " dB";
}
} // namespace

juce::PopupMenu FyrelAudioProcessorEditor::buildOptionsMenu()
{
    const juce::Component::SafePointer<FyrelAudioProcessorEditor> alive (this);
    const auto* calibration = processorRef.parameters.getRawParameterValue ("incal");
    // A missing incal parameter reads as 0 dB, which ticks the 0 dB trim.
    const auto calibrationDb = calibration != nullptr ? calibration->load() : 0.0f;

    juce::PopupMenu menu, trims, startingPoints;
    menu.addSectionHeader ("INPUT CALIBRATION");

    for (const auto trim : calibrationTrims)
        trims.addItem (trimLabel (trim), true, std::abs (calibrationDb - trim) < trimTickTolerance, [alive, trim]
                       {
                           if (auto* editor = alive.getComponent())
                               editor->applyCalibrationTrim (trim);
                       });

    menu.addSubMenu ("Character trim", trims, true);
    menu.addSeparator();
    menu.addSectionHeader ("PRESETS");
    buildStartingPoints (startingPoints);
    menu.addSubMenu ("Starting points", startingPoints, true);

    tooltips.addOptionsSection (menu);
    tooltips.addReduceEffectsOption (menu, [alive] (bool reduced)
                                     {
                                         if (auto* editor = alive.getComponent())
                                             editor->frameInterval = frameIntervalFor (reduced);
                                     });
    tooltips.addShortcutsItem (menu, [alive]
                               {
                                   if (auto* editor = alive.getComponent())
                                       editor->showShortcutSheet();
                               });
    return menu;
}

void FyrelAudioProcessorEditor::showOptionsMenu()
{
    // The flag stays set until the asynchronous callback runs, so the 'o' shortcut cannot open a
    // second menu in the meantime.
    optionsMenuOpen = true;
    buildOptionsMenu().showMenuAsync (juce::PopupMenu::Options()
                                          .withTargetComponent (&optionsButton)
                                          .withParentComponent (this),
                                      [alive = juce::Component::SafePointer<FyrelAudioProcessorEditor> (this)] (int result)
                                      {
                                          if (auto* editor = alive.getComponent())
                                          {
                                              editor->optionsMenuOpen = false;
                                              editor->userPresetMenuResult (result);
                                          }
                                      });
}

void FyrelAudioProcessorEditor::applyCalibrationTrim (float trimDb)
{
    auto* parameter = processorRef.parameters.getParameter ("incal");

    if (parameter == nullptr)
        return;

    // The trim in dB is mapped onto the parameter's normalised range first, because the parameter
    // is set by a normalised value.
    kivo4::ui::setAsOneGesture (*parameter, parameter->convertTo0to1 (trimDb));
}

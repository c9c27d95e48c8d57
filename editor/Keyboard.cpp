#include "editor/FyrelAudioProcessorEditor.h"

#include "toolkit/ui/HostModifiers.h"
#include "toolkit/ui/ParameterGesture.h"

#include <algorithm>

// The window's single-key shortcuts and the rows of its shortcut sheet. One set of rows both runs
// the keys and fills the sheet, so the sheet can never list a key that does something else.

void FyrelAudioProcessorEditor::buildShortcuts()
{
    const auto modifiers = kivo4::ui::hostModifiers();
    const auto gesture = [this] (const juce::String& keys, const char* description)
    { shortcuts.add ({}, keys, description, {}); };

    shortcuts.currentSection = "CONTROLS";
    gesture ("Drag", "Adjust");
    gesture (kivo4::ui::ShortcutSet::modifierLabelFor (modifiers.fine) + " + drag", "Fine adjust, 10x finer");
    gesture ("Wheel", "Step on the parameter grid");
    gesture ("SHIFT + wheel", "Fine steps");
    gesture ("Double-click", "Reset to default; value box: type an exact value");
    gesture (kivo4::ui::ShortcutSet::modifierLabelFor (modifiers.reset) + " + click", "Reset to default");
    gesture ("ARROWS", "Nudge one grid step; SHIFT = fine");

    shortcuts.currentSection = "FYREL";
    shortcuts.add (juce::KeyPress ('a'), "Toggle AUTO loudness match", [this] { toggleParameter ("auto"); });
    shortcuts.add (juce::KeyPress ('b'), "Toggle POWER (honest bypass)", [this] { toggleParameter ("power"); });
    shortcuts.add (juce::KeyPress ('p'), "Open the starting points menu", [this]
                   {
                       if (! presetMenuOpen)
                           showPresetMenu();
                   });
    shortcuts.add (juce::KeyPress ('o'), "Open the options menu", [this]
                   {
                       if (! optionsMenuOpen)
                           showOptionsMenu();
                   });
    shortcuts.add (juce::KeyPress ('['), "Previous starting point", [this] { stepPreset (-1); });
    shortcuts.add (juce::KeyPress (']'), "Next starting point", [this] { stepPreset (1); });
    gesture ("?", "Open this shortcut sheet");
    gesture ("ESC", "Close this sheet");
    gesture ("Wheel on Drive, Mix", "Step 5 %; SHIFT = 1 %");
    gesture ("Wheel on Tone, Output", "Step 0.5 dB; SHIFT = 0.1 dB");
    gesture ("Double-click a knob", "Reset: Drive 20 %, Mix 100 %, Tone and Output 0 dB");
    gesture ("Click a value / ENTER", "Type an exact value; ESC cancels");
    gesture ("Fine gestures", "The precision readouts show sub-frame changes");
}

bool FyrelAudioProcessorEditor::keyPressed (const juce::KeyPress& key)
{
    // Typing a value is never taken for a shortcut, wherever the text field lives, and while a
    // value box is open its keys are its own even where the host left the focus elsewhere.
    if (dynamic_cast<juce::TextEditor*> (juce::Component::getCurrentlyFocusedComponent()) != nullptr
        || isTypingAValue())
        return false;

    if (shortcutSheet != nullptr && shortcutSheet->isVisible())
    {
        if (key.getKeyCode() != juce::KeyPress::escapeKey)
            return false;

        shortcutSheet->close();
        return true;
    }

    if (key.getTextCharacter() == '?')
    {
        showShortcutSheet();
        return true;
    }

    return shortcuts.perform (key);
}

bool FyrelAudioProcessorEditor::isTypingAValue() const
{
    return std::any_of (valueBoxes.begin(), valueBoxes.end(), [] (const auto& box)
                        { return box != nullptr && box->isEditing(); });
}

void FyrelAudioProcessorEditor::showShortcutSheet()
{
    kivo4::ui::ShortcutSheet::show (*this, shortcutSheet, shortcuts);
}

void FyrelAudioProcessorEditor::toggleParameter (const char* parameterId)
{
    auto* parameter = processorRef.parameters.getParameter (parameterId);

    if (parameter == nullptr)
        return;

    kivo4::ui::setAsOneGesture (*parameter, parameter->getValue() > 0.5f ? 0.0f : 1.0f);
}

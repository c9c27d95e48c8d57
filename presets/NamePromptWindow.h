#pragma once

#include "presets/PresetDialog.h"
#include "toolkit/ui/TypingFocus.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace quarle::presets
{
/** A preset dialog that asks for a name: a message, a name box and the buttons its owner adds.

    The name box holds the keyboard from the moment the dialog shows, its text selected so that
    typing replaces it, and keeps every typed key while the dialog is open: a dialog that a
    plug-in opens is a window of its own that the host's window system may never give the focus,
    and the keys then reach the dialog only because it is modal. */
class NamePromptWindow : public PresetDialog
{
public:
    NamePromptWindow (const juce::String& title, const juce::String& message, const juce::String& initialName,
                      int longestName, juce::Component* associated);
    ~NamePromptWindow() override;

    /** Hands the keys to the name box; called once the dialog is showing. */
    void takeTyping();

    juce::String getTypedName() const;

    static constexpr const char* nameBoxId = "name";

private:
    std::unique_ptr<kivo4::ui::TypingFocus> typing;
};
} // namespace quarle::presets

#include "presets/NamePromptWindow.h"

namespace quarle::presets
{
NamePromptWindow::NamePromptWindow (const juce::String& title, const juce::String& message,
                                    const juce::String& initialName, int longestName,
                                    juce::Component* associated) :
    PresetDialog (title, message, associated)
{
    addTextEditor (nameBoxId, initialName, {});

    if (auto* box = getTextEditor (nameBoxId))
    {
        box->setInputRestrictions (longestName);
        // The framework's dialogs select a text box's whole text whenever it gains the focus.
        typing = std::make_unique<kivo4::ui::TypingFocus> (*box, true);
    }
}

NamePromptWindow::~NamePromptWindow()
{
    // The focus keeper listens to the name box, which the base class deletes.
    typing.reset();
}

void NamePromptWindow::takeTyping()
{
    auto* box = getTextEditor (nameBoxId);

    if (box == nullptr || typing == nullptr)
        return;

    box->selectAll();
    typing->open (*this);
}

juce::String NamePromptWindow::getTypedName() const
{
    auto* box = getTextEditor (nameBoxId);
    return box != nullptr ? box->getText() : juce::String();
}
} // namespace quarle::presets

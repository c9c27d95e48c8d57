#include "presets/PresetDialog.h"

namespace quarle::presets
{
PresetDialog::PresetDialog (const juce::String& title, const juce::String& message, juce::Component* associated) :
    juce::AlertWindow (title, message, juce::MessageBoxIconType::NoIcon, associated),
    belongsTo (associated)
{
}

const juce::Component* PresetDialog::heldWindow() const
{
    auto* component = belongsTo.getComponent();
    return component != nullptr ? component->getTopLevelComponent() : nullptr;
}

bool PresetDialog::canModalEventBeSentToComponent (const juce::Component* target)
{
    if (target == nullptr)
        return false;

    // The framework asks only the dialog on top, which may belong to another window than the
    // target's, so every open preset dialog has its say.
    const auto* window = target->getTopLevelComponent();
    auto& modals = *juce::ModalComponentManager::getInstance();

    for (int i = 0; i < modals.getNumModalComponents(); ++i)
    {
        auto* dialog = dynamic_cast<PresetDialog*> (modals.getModalComponent (i));

        if (dialog == nullptr || dialog == target || dialog->isParentOf (target))
            continue;

        if (const auto* held = dialog->heldWindow(); held == nullptr || held == window)
            return false;
    }

    return true;
}
} // namespace quarle::presets

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace quarle::presets
{
/** A preset dialog: an alert window that holds up only the plug-in window it belongs to.

    The framework keeps one modal state for the whole process, so a dialog of one instance would
    take every click and key meant for another instance's window in the same host, and a click
    there would hand the keyboard to the dialog. This lets events through to every window that no
    open preset dialog belongs to. */
class PresetDialog : public juce::AlertWindow
{
public:
    /** `associated` is the component the dialog belongs to, normally the plug-in's window. */
    PresetDialog (const juce::String& title, const juce::String& message, juce::Component* associated);

    bool canModalEventBeSentToComponent (const juce::Component* target) override;

private:
    /** The window the dialog holds up: the top of the component it belongs to. */
    const juce::Component* heldWindow() const;

    juce::Component::SafePointer<juce::Component> belongsTo;
};
} // namespace quarle::presets

/*
 * Places a freshly opened editor in a headless desktop window, and finds the text field among a
 * value box's children.
 */
#include "OpenWindow.h"

namespace fyrel::test
{
WindowOnDesktop::WindowOnDesktop()
{
    window.addAndMakeVisible (rig.open());
}

juce::TextEditor* WindowOnDesktop::textFieldOf (kivo4::ui::ParameterValueEntry& box)
{
    // Searches only the direct children and returns the first text editor found, or null when
    // there is none.
    for (auto* child : box.getChildren())
        if (auto* field = dynamic_cast<juce::TextEditor*> (child))
            return field;

    return nullptr;
}
} // namespace fyrel::test

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace fyrel::ui
{
/** The options button: three printed dots, with a ring while it has the focus or is pressed.
    Its name is its button text, which it does not draw. */
class MenuDots : public juce::Button
{
public:
    explicit MenuDots (const juce::String& name);
    ~MenuDots() override;

    void focusGained (FocusChangeType cause) override;
    void focusLost (FocusChangeType cause) override;
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MenuDots)
};
} // namespace fyrel::ui

#pragma once

#include "toolkit/ui/GlassTooltipLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace kivo4::ui
{
/** The framework's tooltip window inside the parent component, drawn as a glass card by a look
    of its own. */
class GlassTooltipWindow : public juce::TooltipWindow
{
public:
    GlassTooltipWindow (juce::Component* parent, int delayMs);
    ~GlassTooltipWindow() override;

private:
    GlassTooltipLookAndFeel look;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GlassTooltipWindow)
};
} // namespace kivo4::ui

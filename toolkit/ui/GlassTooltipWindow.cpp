#include "toolkit/ui/GlassTooltipWindow.h"

namespace kivo4::ui
{
GlassTooltipWindow::GlassTooltipWindow (juce::Component* parent, int delayMs) :
    juce::TooltipWindow (parent, delayMs)
{
    // The card has rounded corners; what lies outside them must show through.
    setOpaque (false);
    setLookAndFeel (&look);
}

GlassTooltipWindow::~GlassTooltipWindow()
{
    setLookAndFeel (nullptr);
}
} // namespace kivo4::ui

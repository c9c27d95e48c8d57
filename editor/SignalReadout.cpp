/*
 * Draws the readout as three columns of text. The input level fills the left 27%, the output level
 * runs from 27% to 67%, and the POWER or AUTO state takes the right 32%. When power is off, the
 * right column reads POWER OFF in the full silk colour.
 */
#include "editor/SignalReadout.h"

#include "editor/Theme.h"
#include "toolkit/glass/BrandFont.h"

namespace fyrel::ui
{
namespace
{
constexpr int silenceAtOrBelowTenths = -950;
} // namespace

SignalReadout::SignalReadout()
{
    setInterceptsMouseClicks (false, false);
}

SignalReadout::~SignalReadout() = default;

juce::String SignalReadout::levelText (int tenthsOfDb)
{
    // −950 tenths is −95.0 dB; a value of −123 reads "-12.3".
    if (tenthsOfDb <= silenceAtOrBelowTenths)
        return "--";

    return juce::String (tenthsOfDb * 0.1, 1);
}

void SignalReadout::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto dim = hw::theme::silk.withAlpha ((juce::uint8) 0xCC);

    g.setFont (kivo4::brandFont (std::max (0.45f * h, 10.0f), false));

    g.setColour (dim);
    g.drawText ("IN " + levelText (tenths[0]), juce::Rectangle<float> (0.0f, 0.0f, std::max (0.27f * w, 0.0f), h), juce::Justification::centredLeft, true);

    // The output text turns the laser colour once it reaches 0.0 dBFS or more.
    g.setColour (tenths[1] >= 0 ? hw::theme::laser : dim);
    g.drawText ("OUT " + levelText (tenths[1]) + " dBFS", juce::Rectangle<float> (0.27f * w, 0.0f, std::max (0.4f * w, 0.0f), h), juce::Justification::centredLeft, true);

    if (powerOn)
    {
        g.setColour (hw::theme::silk.withAlpha ((juce::uint8) 0xB2));
        g.drawText (autoOn ? "AUTO ON" : "AUTO OFF", juce::Rectangle<float> (0.68f * w, 0.0f, std::max (0.32f * w, 0.0f), h), juce::Justification::centredRight, true);
    }
    else
    {
        g.setColour (hw::theme::silk);
        g.drawText ("POWER OFF", juce::Rectangle<float> (0.68f * w, 0.0f, std::max (0.32f * w, 0.0f), h), juce::Justification::centredRight, true);
    }
}
} // namespace fyrel::ui

/*
 * Draws a console key by hand: a rounded dark body whose shade follows the pressed and highlighted
 * state, a rim that turns brighter and thicker while the key holds keyboard focus, and the text
 * dimmed when the key is disabled.
 */
#include "editor/ConsoleButton.h"

#include "editor/Theme.h"
#include "toolkit/glass/BrandFont.h"

namespace fyrel::ui
{
namespace
{
const juce::Colour bodyPressed{0xFF080A0D};
const juce::Colour bodyHighlighted{0xFF25282C};
const juce::Colour bodyResting{0xFF17191D};
const juce::Colour rim{0xFF46484B};
constexpr float corner = 3.0f;
} // namespace

ConsoleButton::ConsoleButton (const juce::String& name) :
    juce::Button (name)
{
}

ConsoleButton::~ConsoleButton() = default;

// The focus rim is painted only from paintButton, so a change of focus must repaint the key.
void ConsoleButton::focusGained (FocusChangeType)
{
    repaint();
}

void ConsoleButton::focusLost (FocusChangeType)
{
    repaint();
}

void ConsoleButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto body = getLocalBounds().toFloat().reduced (0.5f);

    // Pressed wins over highlighted, which wins over resting.
    g.setColour (down ? bodyPressed : (highlighted ? bodyHighlighted : bodyResting));
    g.fillRoundedRectangle (body, corner);

    if (hasKeyboardFocus (false))
    {
        g.setColour (hw::theme::silk);
        g.drawRoundedRectangle (body, corner, 1.5f);
    }
    else
    {
        g.setColour (rim);
        g.drawRoundedRectangle (body, corner, 1.0f);
    }

    g.setColour (hw::theme::silk.withAlpha ((juce::uint8) (isEnabled() ? 0xF2 : 0x66)));
    // The text is 40 % of the key's height, never under 11 points.
    g.setFont (kivo4::brandFont (std::max (0.4f * (float) getHeight(), 11.0f), false));
    g.drawText (getButtonText(), body.reduced (7.0f, 1.0f), juce::Justification::centred, true);
}
} // namespace fyrel::ui

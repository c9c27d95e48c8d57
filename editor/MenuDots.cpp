/*
 * Paints the options button as three dots in the silk colour, dimmed while disabled and brighter
 * under the mouse, with a rounded ring while pressed or focused; the focus handlers only repaint,
 * so the ring follows the focus.
 */
#include "editor/MenuDots.h"

#include "editor/Theme.h"

namespace fyrel::ui
{
MenuDots::MenuDots (const juce::String& name) :
    juce::Button (name)
{
}

MenuDots::~MenuDots() = default;

void MenuDots::focusGained (FocusChangeType)
{
    repaint();
}

void MenuDots::focusLost (FocusChangeType)
{
    repaint();
}

void MenuDots::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    if (down || hasKeyboardFocus (false))
    {
        g.setColour (hw::theme::silk.withAlpha ((juce::uint8) (down ? 0x40 : 0xB2)));
        g.drawRoundedRectangle (getLocalBounds().toFloat().reduced (0.7f), 3.0f, 1.3f);
    }

    const auto alpha = ! isEnabled() ? 0x4C : (highlighted ? 0xF2 : 0xB8);
    g.setColour (hw::theme::silk.withAlpha ((juce::uint8) alpha));

    // The dot radius is 7.5 % of the height and the centres sit 3.4 radii apart: at a height of 20
    // the radius is 1.5 and the outer dots sit 5.1 units from the middle.
    const auto r = 0.075f * h;

    for (const auto offset : {-3.4f, 0.0f, 3.4f})
        g.fillEllipse (0.5f * w + offset * r - r, 0.5f * h - r, 2.0f * r, 2.0f * r);
}
} // namespace fyrel::ui

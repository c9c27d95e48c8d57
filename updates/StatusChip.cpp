/*
 * Paints the update chip in one of two looks and tracks hover and press to pick between them.
 * Plain, a glass chip shows a coloured dot and the text, centred together; lit, a wet pill in the
 * chip's colour shows the text alone, centred. paint asks shownText for the text with the same
 * inner width and lit state it draws with. The mouse handlers only set the two flags and repaint,
 * and the release also runs onClick.
 */
#include "updates/StatusChip.h"

#include "toolkit/glass/BrandFont.h"
#include "toolkit/glass/GlassPainters.h"
#include "toolkit/glass/Palette.h"

namespace quarle::updates
{
namespace
{
constexpr float dotSize = 4.0f, dotGap = 6.0f;

/** Room kept free around the text inside the pill, and in the plain look for the dot too. */
constexpr float textMargin = 8.0f;

// The trailing space means only a text with something after "UPDATE " can shrink, and trimEnd
// turns this prefix into the shortened text.
const juce::String updatePrefix ("UPDATE ");
} // namespace

juce::Font StatusChip::font()
{
    return kivo4::brandFont (9.5f, true).withExtraKerningFactor (0.14f);
}

juce::String StatusChip::shownText (const juce::String& text, float innerWidth, bool lit)
{
    // With an inner width of 117, the room is 117 - 8 - 10 = 99 in the plain look and 109 when
    // lit, since only the plain look draws the dot.
    const auto room = innerWidth - textMargin - (lit ? 0.0f : dotSize + dotGap);

    // Only this shortening happens here; any other text that overflows is left to drawText, which
    // ends it with an ellipsis.
    if (text.startsWith (updatePrefix) && font().getStringWidthFloat (text) > room)
        return updatePrefix.trimEnd();

    return text;
}

void StatusChip::mouseEnter (const juce::MouseEvent&)
{
    hover = true;
    repaint();
}

void StatusChip::mouseExit (const juce::MouseEvent&)
{
    hover = false;
    repaint();
}

void StatusChip::mouseDown (const juce::MouseEvent&)
{
    pressed = true;
    repaint();
}

void StatusChip::mouseUp (const juce::MouseEvent&)
{
    pressed = false;
    repaint();

    // Wherever the mouse was let go: a chip this small is easy to slip off.
    if (onClick)
        onClick();
}

void StatusChip::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    // Clamped at zero so a chip laid out with no size never gets a negative rectangle.
    const auto rw = std::max (w - 1.0f, 0.0f), rh = std::max (h - 1.0f, 0.0f);
    const juce::Rectangle<float> r (0.5f, 0.5f, rw, rh);
    // Half the height rounds each end fully.
    const auto radius = rh * 0.5f;
    const auto lit = hover || pressed;
    const auto shown = shownText (text, rw, lit);
    g.setFont (font());

    if (lit)
    {
        kivo4::glass::drawWetPill (g, { 1.1f, 1.1f, std::max (rw - 1.2f, 0.0f), std::max (rh - 1.2f, 0.0f) }, colour,
                                   colour.brighter (0.35f), radius, pressed);
        g.setColour (kivo4::glass::textOnLight);
        g.drawText (shown, juce::Rectangle<float> (0.0f, 0.0f, w, h), juce::Justification::centred, true);
        return;
    }

    kivo4::glass::drawGlassChip (g, r, radius, false, false);

    const auto tw = font().getStringWidthFloat (shown);
    // Centres dot, gap and text as one group: with rw 117 and a 60 px text the group is 70 wide,
    // so x0 = 0.5 + 58.5 - 35 = 24.
    const auto x0 = 0.5f + rw * 0.5f - (dotSize + dotGap + tw) * 0.5f;
    g.setColour (colour.withAlpha ((juce::uint8) 0xE6));
    g.fillEllipse (x0, 0.5f + rh * 0.5f - dotSize * 0.5f, dotSize, dotSize);

    // Tests the full text, not the shown one, so a shrunk "UPDATE" still gets the bright colour.
    g.setColour (text.startsWith ("UPDATE") ? kivo4::glass::textHi : kivo4::glass::textDim);
    g.drawText (shown, juce::Rectangle<float> (x0 + dotSize + dotGap, 0.5f, tw + 2.0f, rh), juce::Justification::centredLeft, true);
}
} // namespace quarle::updates

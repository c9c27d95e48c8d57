/*
 * Paints a rounded card in three passes: a gradient body lit from the top, then a one-pixel sheen
 * strip clipped to the card's shape, then a one-pixel outline stroked over both.
 */
#include "toolkit/ui/GlassCard.h"

#include "toolkit/glass/Palette.h"

namespace kivo4::ui::detail
{
namespace
{
// Nearly opaque, so what lies under a card shows through only as a faint tint.
constexpr juce::uint8 bodyAlpha = 0xFB;
constexpr juce::uint8 sheenAlpha = 0x0E;
} // namespace

void paintGlassCard (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize, float sheenInset)
{
    juce::Path card;
    card.addRoundedRectangle (area, cornerSize);

    g.setGradientFill (juce::ColourGradient (glass::bar.brighter (0.05f).withAlpha (bodyAlpha),
                                             area.getCentreX(), area.getY(),
                                             glass::glassBg.withAlpha (bodyAlpha),
                                             area.getCentreX(), area.getBottom(), false));
    g.fillPath (card);

    {
        // The saved state limits the clip to the sheen, so the outline stroked afterwards is not
        // cut down to the card's inside.
        const juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (card);
        g.setColour (glass::textHi.withAlpha (sheenAlpha));
        // For example, with an inset of 4.2 on a card 100 wide, the sheen is 91.6 wide.
        g.fillRect (juce::Rectangle<float> (area.getX() + sheenInset, area.getY() + 0.8f,
                                            area.getWidth() - 2.0f * sheenInset, 1.0f));
    }

    g.setColour (glass::line);
    g.strokePath (card, juce::PathStrokeType (1.0f));
}
} // namespace kivo4::ui::detail

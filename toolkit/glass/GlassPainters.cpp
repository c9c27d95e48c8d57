/*
 * Paints the two glass bodies the look puts under its controls: a grey chip for unlit controls and
 * a coloured pill for toggled ones. Both go in the same order: shadow outside the body while
 * raised, a vertical gradient body, lighting bands clipped to the body's path inside a saved
 * state, and an outline drawn last so it lies on top. Corner radii are capped at half the height,
 * so any larger radius gives fully round ends.
 */
#include "toolkit/glass/GlassPainters.h"

#include "toolkit/glass/PaintHelpers.h"
#include "toolkit/glass/Palette.h"

namespace kivo4::glass
{
using detail::clamped;
using detail::fillVerticalBand;
using detail::verticalGradient;

namespace
{
// One path for both the fill and the clip, so the lighting bands keep exactly to the gradient
// body.
juce::Path roundedBody (juce::Rectangle<float> bounds, float corner)
{
    juce::Path body;
    body.addRoundedRectangle (bounds, corner);
    return body;
}

} // namespace

void drawGlassChip (juce::Graphics& g, juce::Rectangle<float> bounds, float cornerRadius,
                    bool highlighted, bool down)
{
    const auto x = bounds.getX(), y = bounds.getY(), w = bounds.getWidth(), h = bounds.getHeight();
    // A 20-high chip asked for radius 12 gets 10; the shadows, body and outline all derive from
    // this c.
    const auto c = std::min (h / 2.0f, cornerRadius);
    const auto cx = x + w / 2.0f;
    const auto body = roundedBody (bounds, c);

    // Two shadows while raised: a tight one 1.1 lower, and a softer one 0.6 wider on every side
    // and 1.4 lower; a pressed chip has none.
    if (! down)
    {
        g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x42));
        g.fillRoundedRectangle ({x, y + 1.1f, w, h}, c);
        g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x1A));
        g.fillRoundedRectangle ({x - 0.6f, y + 1.4f, clamped (w + 1.2f), clamped (h + 1.2f)}, c + 0.6f);
    }

    // A pressed chip looks the same whether or not the mouse is over it.
    const auto top = down ? chip.darker (0.1f) : (highlighted ? chipHi.brighter (0.07f) : chipHi);
    // Pressed, the chip is darker at the top than at the bottom, the reverse of its raised
    // gradient.
    const auto bottom = down ? chip.darker (0.02f) : chip.darker (0.1f);
    g.setGradientFill (verticalGradient (top, bottom, cx, y, y + h));
    g.fillPath (body);

    {
        // The saved state ends with this block, so the clip to the body holds only for the bands
        // and the outline below is drawn unclipped.
        const juce::Graphics::ScopedSaveState clipState (g);
        g.reduceClipRegion (body);

        const auto white = juce::Colours::white;
        const auto black = juce::Colours::black;

        if (down)
        {
            // Pressed: a dark shade over the top 45% that fades to nothing, and a faint light line
            // along the bottom edge.
            fillVerticalBand (g, {x, y, w, clamped (0.45f * h)},
                              {{0.0, black.withAlpha ((juce::uint8) 0x4C)},
                               {0.45, black.withAlpha ((juce::uint8) 0x1F)},
                               {1.0, black.withAlpha ((juce::uint8) 0)}});
            g.setColour (white.withAlpha ((juce::uint8) 0x0D));
            g.fillRect (juce::Rectangle<float> (x, y + h - 1.2f, w, 1.2f));
        }
        else
        {
            // Raised: a 1-pixel highlight just under the top edge and a soft white band over the
            // top 38%, both stronger under the mouse.
            g.setColour (white.withAlpha ((juce::uint8) (highlighted ? 0x29 : 0x1C)));
            g.fillRect (juce::Rectangle<float> (x + 1.0f, y + 0.8f, clamped (w - 2.0f), 1.0f));
            fillVerticalBand (g, {x, y, w, clamped (0.38f * h)},
                              {{0.0, white.withAlpha ((juce::uint8) (highlighted ? 0x12 : 0x0D))},
                               {1.0, white.withAlpha ((juce::uint8) 0)}});
        }
    }

    g.setColour (line.withAlpha ((juce::uint8) 0xF2));
    // Inset by 0.4 with the radius reduced by the same, so the hairline follows the corners just
    // inside the body's edge.
    g.drawRoundedRectangle ({x + 0.4f, y + 0.4f, clamped (w - 0.8f), clamped (h - 0.8f)}, c - 0.4f, 1.0f);
}

void drawWetPill (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Colour first,
                  juce::Colour second, float cornerRadius, bool down)
{
    const auto x = bounds.getX(), y = bounds.getY(), w = bounds.getWidth(), h = bounds.getHeight();
    const auto c = std::min (h / 2.0f, cornerRadius);
    const auto cx = x + w / 2.0f;

    if (! down)
    {
        g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x38));
        g.fillRoundedRectangle ({x, y + 1.1f, w, h}, c);
    }

    g.setColour (first.withAlpha ((juce::uint8) 0x38));
    // The glow is the first colour at 0x38 alpha on a shape 1.8 larger on every side with its
    // radius grown to match, drawn before the body so the body lies over it.
    g.fillRoundedRectangle ({x - 1.8f, y - 1.8f, clamped (w + 3.6f), clamped (h + 3.6f)}, c + 1.8f);

    const auto body = roundedBody (bounds, c);
    // Pressing darkens both ends: the top goes from the second colour brightened by 0.18 to
    // darkened by 0.08, the bottom from the first darkened by 0.15 to 0.25.
    const auto top = down ? second.darker (0.08f) : second.brighter (0.18f);
    const auto bottom = first.darker (down ? 0.25f : 0.15f);
    g.setGradientFill (verticalGradient (top, bottom, cx, y, y + h));
    g.fillPath (body);

    {
        const juce::Graphics::ScopedSaveState clipState (g);
        g.reduceClipRegion (body);

        const auto white = juce::Colours::white;

        // The sheen covers the top 55% and is weaker when pressed (0x2E instead of 0x6B at the
        // top).
        fillVerticalBand (g, {x, y, w, clamped (0.55f * h)},
                          {{0.0, white.withAlpha ((juce::uint8) (down ? 0x2E : 0x6B))},
                           {0.38, white.withAlpha ((juce::uint8) (down ? 0x1A : 0x38))},
                           {1.0, white.withAlpha ((juce::uint8) 0)}});

        // The bounce fills the bottom 24%: on a 20-high pill it runs from y + 15.2 to y + 20.
        const auto bounceTop = y + h - 0.24f * h;
        fillVerticalBand (g, {x, bounceTop, w, clamped ((y + h) - bounceTop)},
                          {{0.0, white.withAlpha ((juce::uint8) 0)},
                           {1.0, white.withAlpha ((juce::uint8) 0x2E)}});

        // A dark 1.4-pixel line along the bottom edge, over the bounce.
        g.setColour (first.darker (0.55f).withAlpha ((juce::uint8) 0x73));
        g.fillRect (juce::Rectangle<float> (x, y + h - 1.4f, w, 1.4f));

        // Pressed adds a shade darker than the first colour over the top 48%, on top of the
        // weakened sheen.
        if (down)
        {
            const auto shade = first.darker (0.62f);
            fillVerticalBand (g, {x, y, w, clamped (0.48f * h)},
                              {{0.0, shade.withAlpha ((juce::uint8) 0x6B)},
                               {0.45, shade.withAlpha ((juce::uint8) 0x29)},
                               {1.0, shade.withAlpha ((juce::uint8) 0)}});
        }
    }

    // The rim is inset by 0.9 with its radius reduced to match, and is much fainter when pressed.
    g.setColour (second.brighter (0.35f).withAlpha ((juce::uint8) (down ? 0x4C : 0x99)));
    g.drawRoundedRectangle ({x + 0.9f, y + 0.9f, clamped (w - 1.8f), clamped (h - 1.8f)}, c - 0.9f, 1.1f);
}
} // namespace kivo4::glass

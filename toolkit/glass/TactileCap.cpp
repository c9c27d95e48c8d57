/*
 * Renders a knob cap into an image by widening the requested diameter with a margin for the drop
 * shadow, drawing in logical units under a scale transform, and returning an image of ceil(scale ×
 * side) pixels. Layers are painted in a fixed order, each over the last: shadow, body gradient, a
 * top sheen clipped to the circle, a dark inner ring, the palette outline, a shade arc along the
 * bottom, then the accent-tinted glint arcs on top.
 */
#include "toolkit/glass/TactileCap.h"

#include "toolkit/glass/PaintHelpers.h"
#include "toolkit/glass/Palette.h"

#include <cmath>

namespace kivo4::glass
{
namespace
{
// One stroke of the glint: an arc from -halfAngle to +halfAngle radians around straight up, with
// its stroke width and alpha.
struct GlintArc
{
    float halfAngle;
    float thickness;
    juce::uint8 alpha;
};

// Three arcs across the top of the cap, wide and faint to narrow and bright, read as one glint.
constexpr GlintArc glintArcs[]{
    {1.45f, 1.6f, 0x1F},
    {1.15f, 1.3f, 0x4C},
    {0.8f, 1.0f, 0x99},
};

// Keeps the accent's hue but cuts its saturation to 16% and lifts its brightness into 0.55 to
// 0.95; for example, brightness 1 gives 0.95 and brightness 0 gives 0.55. The result is opaque,
// and each arc sets its own alpha.
juce::Colour glintColourFor (juce::Colour accent)
{
    float hue = 0.0f, saturation = 0.0f, brightness = 0.0f;
    accent.getHSB (hue, saturation, brightness);
    return juce::Colour (hue, 0.16f * saturation, juce::jlimit (0.0f, 1.0f, 0.55f + 0.4f * brightness),
                         (juce::uint8) 0xFF);
}
} // namespace

juce::Image renderTactileCap (int size, juce::Colour accent, float scale)
{
    using detail::clamped;

    // For example, s = 10 gives pad (30 + 9) / 10 = 3, and s = 11 gives 42 / 10 = 4, so side is 16
    // and 19.
    const auto s = std::max (size, 8);
    // The shadow's margin is the ceiling of 0.3 s, taken in whole numbers so that a float product
    // landing a hair above a whole number does not widen the image by two pixels.
    const auto pad = (3 * s + 9) / 10;
    const auto side = s + 2 * pad;
    const auto sf = (float) s;
    const auto r = sf / 2.0f;
    const auto m = (float) side / 2.0f;
    const juce::Point<float> centre (m, m);

    // With s = 10 (side 16) and scale 2 the image is 32 pixels square; a zero or negative scale
    // still yields a 1-pixel image.
    const auto pixels = std::max (1, (int) std::ceil (scale * (float) side));
    juce::Image image (juce::Image::ARGB, pixels, pixels, true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));

    const auto black = juce::Colours::black;
    const auto white = juce::Colours::white;

    // Drop shadow, a little below the cap, fading out past its edge.
    {
        const auto shadowRadius = r + 0.9f * (float) pad;
        const juce::Point<float> shadowCentre (m, m + 0.11f * r);
        // The second point lies shadowRadius to the right of the centre, so the radial gradient
        // fades out exactly at the filled ellipse's edge.
        juce::ColourGradient shadow (black.withAlpha ((juce::uint8) 0x7A), shadowCentre,
                                     black.withAlpha ((juce::uint8) 0), shadowCentre.translated (shadowRadius, 0.0f),
                                     true);
        shadow.addColour (0.6, black.withAlpha ((juce::uint8) 0x52));
        shadow.addColour (0.78, black.withAlpha ((juce::uint8) 0x21));
        shadow.addColour (0.91, black.withAlpha ((juce::uint8) 0x0A));
        g.setGradientFill (shadow);
        g.fillEllipse (juce::Rectangle<float> (2.0f * shadowRadius, 2.0f * shadowRadius).withCentre (shadowCentre));
    }

    const juce::Rectangle<float> bodyBounds (m - r, m - r, sf, sf);

    auto body = detail::verticalGradient (chipHi.brighter (0.1f), chip.darker (0.16f), m, m - r, m + r);
    body.addColour (0.52, chipHi.darker (0.03f));
    g.setGradientFill (body);
    g.fillEllipse (bodyBounds);

    {
        // Restores the clip at the end of the block so the strokes after it are not cut to the
        // circle.
        const juce::Graphics::ScopedSaveState clipState (g);
        juce::Path circle;
        circle.addEllipse (bodyBounds);
        g.reduceClipRegion (circle);
        detail::fillVerticalBand (g, {m - r, m - r, sf, clamped (0.42f * sf)},
                                  {{0.0, white.withAlpha ((juce::uint8) 0x11)},
                                   {1.0, white.withAlpha ((juce::uint8) 0)}});
    }

    const auto inset = 0.055f * r;
    g.setColour (black.withAlpha ((juce::uint8) 0x1A));
    g.drawEllipse ({m - r + inset, m - r + inset, clamped (sf - 2.0f * inset), clamped (sf - 2.0f * inset)},
                   std::max (1.0f, 0.11f * r));

    g.setColour (line.withAlpha ((juce::uint8) 0xF2));
    // The 0.5 inset keeps the 1.1-wide outline centred just inside the body's edge.
    g.drawEllipse ({m - r + 0.5f, m - r + 0.5f, clamped (sf - 1.0f), clamped (sf - 1.0f)}, 1.1f);

    const auto pi = juce::MathConstants<float>::pi;
    g.setColour (black.withAlpha ((juce::uint8) 0x57));
    // Angle pi is straight down, so this shade spans 1.15 radians to each side of the bottom.
    detail::strokeArc (g, centre, r - 0.8f, pi - 1.15f, pi + 1.15f, 1.2f);

    const auto glint = glintColourFor (accent);

    for (const auto& arc : glintArcs)
    {
        g.setColour (glint.withAlpha (arc.alpha));
        detail::strokeArc (g, centre, r - 1.0f, -arc.halfAngle, arc.halfAngle, arc.thickness);
    }

    return image;
}
} // namespace kivo4::glass

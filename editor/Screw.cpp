/*
 * Paints one screw head in layers: an offset drop shadow, a radial darkening, two dark countersink
 * rings, a lit gradient head, a cross of two slots and two soft highlights toward the upper left.
 * Every size is a fraction of the radius, and the slot angle depends on the seed alone.
 */
#include "editor/Screw.h"

namespace fyrel::hw
{
float screwSlotAngle (juce::int64 seed)
{
    // The seed goes through a fixed multiply and add to become Random's seed, so the same seed
    // always gives the same angle. The angle runs from 0 to just under π, which covers every look
    // of a slot that is symmetric under a half turn.
    juce::Random slotAngle ((juce::int64) ((juce::uint64) seed * 2654435761ULL + 97ULL));
    return juce::MathConstants<float>::pi * slotAngle.nextFloat();
}

void paintScrew (juce::Graphics& g, float centreX, float centreY, float radius, juce::int64 seed)
{
    const auto r = radius;
    const juce::Point<float> c { centreX, centreY };
    const auto black = [] (int alpha) { return juce::Colours::black.withAlpha ((juce::uint8) alpha); };
    const auto white = [] (int alpha) { return juce::Colours::white.withAlpha ((juce::uint8) alpha); };

    // Its shadow falls away from the plate's light, down and to the right.
    g.setColour (black (0x47));
    g.fillEllipse (c.x - r + 0.175f * r, c.y - r + 0.3031f * r, 2.1f * r, 2.1f * r);

    g.setGradientFill (juce::ColourGradient (black (0x73), c, juce::Colours::transparentBlack, c + juce::Point<float> (1.5f * r, 1.5f * r), true));
    g.fillEllipse (c.x - 1.35f * r, c.y - 1.28f * r, 2.8f * r, 2.8f * r);

    g.setColour (black (0x8C));
    g.drawEllipse (c.x - 1.12f * r, c.y - 1.12f * r, 2.24f * r, 2.24f * r, 1.0f);
    g.setColour (black (0x59));
    g.drawEllipse (c.x - 1.02f * r, c.y - 1.02f * r, 2.04f * r, 2.04f * r, 1.0f);

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFFB9BCC0), { c.x - 0.45f * r, c.y - 0.5f * r },
                                             juce::Colour (0xFF54585E), { c.x + 0.8f * r, c.y + 0.9f * r }, true));
    g.fillEllipse (c.x - r, c.y - r, 2.0f * r, 2.0f * r);

    const auto angle = screwSlotAngle (seed);
    juce::Path slot;
    slot.addRoundedRectangle (-0.85f * r, -0.14f * r, 1.7f * r, 0.28f * r, 0.1f * r);

    g.setColour (black (0xB8));

    // The cross is one slot drawn twice, a quarter turn apart, each time rotated about the origin
    // and then moved to the centre.
    for (const auto turn : { angle, angle + juce::MathConstants<float>::halfPi })
        g.fillPath (slot, juce::AffineTransform::rotation (turn).translated (c));

    g.setColour (white (0x59));
    g.fillEllipse (c.x - 0.52f * r, c.y - 0.64f * r, 0.45f * r, 0.24f * r);
    g.setColour (white (0x1F));
    g.fillEllipse (c.x - 0.7f * r, c.y - 0.75f * r, 0.9f * r, 0.55f * r);
}
} // namespace fyrel::hw

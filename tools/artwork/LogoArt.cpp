#include "LogoArt.h"

namespace fyrel::artwork
{
namespace
{
// The colours the plate prints in: silk for the letters, the product's laser red for the point.
const juce::Colour silk { 0xFFE8E4DA };
const juce::Colour silkDim { 0xFFB8B3A8 };
const juce::Colour laser { 0xFFFF1E2D };

juce::Font markFont (float height, bool bold, float kerning)
{
    return juce::Font ("DejaVu Sans", height, bold ? juce::Font::bold : juce::Font::plain).withExtraKerningFactor (kerning);
}

/** The emblem: a ring whose tail cuts out at the lower right, the Q of the name, with a red
    point at its heart. */
void drawEmblem (juce::Graphics& g, juce::Rectangle<float> box)
{
    const auto centre = box.getCentre();
    const auto radius = 0.5f * box.getHeight() - 6.0f;
    const auto thickness = 0.16f * radius * 2.0f;

    juce::Path ring;
    ring.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, 0.0f, juce::MathConstants<float>::twoPi, true);
    g.setColour (silk);
    g.strokePath (ring, juce::PathStrokeType (thickness));

    // The tail leaves the ring at the lower right, a little beyond it.
    const auto direction = juce::Point<float> (0.7071f, 0.7071f);
    juce::Path tail;
    tail.startNewSubPath (centre + direction * (0.45f * radius));
    tail.lineTo (centre + direction * (1.32f * radius));
    g.strokePath (tail, juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    g.setColour (laser);
    g.fillEllipse (juce::Rectangle<float> (0.34f * radius, 0.34f * radius).withCentre (centre));
}
} // namespace

juce::Image renderMakerLogo (int width, int height)
{
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);

    const auto h = (float) height;
    const auto emblem = juce::Rectangle<float> (0.0f, 0.0f, h, h);
    drawEmblem (g, emblem);

    const auto textLeft = emblem.getRight() + 0.16f * h;
    const auto textWidth = (float) width - textLeft;

    g.setColour (silk);
    g.setFont (markFont (0.6f * h, true, 0.08f));
    g.drawText ("QUARLE", juce::Rectangle<float> (textLeft, 0.02f * h, textWidth, 0.6f * h), juce::Justification::centredLeft, false);

    g.setColour (silkDim);
    g.setFont (markFont (0.25f * h, false, 0.62f));
    g.drawText ("AUDIO", juce::Rectangle<float> (textLeft + 0.03f * h, 0.64f * h, textWidth, 0.28f * h), juce::Justification::centredLeft, false);
    return image;
}
} // namespace fyrel::artwork

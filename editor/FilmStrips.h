#pragma once

#include <juce_graphics/juce_graphics.h>

// The film strips of the knobs and the coal ring: which frame a value shows, the process-wide
// caches of decoded frames, and where a frame is drawn in its widget.
namespace fyrel::hw::assets
{
/** The frame of a strip of `frames` frames that shows a proportion 0 to 1: the nearest one,
    halves rounded away from zero, kept inside the strip. */
int frameFor (float proportion, int frames) noexcept;

/** The decoded frame of the large (hero) or small knob strip for a proportion 0 to 1 of the
    knob's travel; invalid when the frame is not available. */
juce::Image knobFrame (bool hero, float proportion);

/** The decoded frame of the coal ring for a glow level 0 to 1; invalid when not available. */
juce::Image coalFrame (float level);

/** Where a strip's round face goes: its centre and its radius, in component units. */
struct StripPlace
{
    juce::Point<float> centre;
    float radius = 0.0f;
};

/** The face of a knob or ring widget of the given size: centred, a third of its width across
    in radius. */
StripPlace stripPlaceIn (int width, int height) noexcept;

/** The transform that puts a strip frame's face on the place: the frame's anchor point on the
    centre, the frame's face radius on the radius. */
juce::AffineTransform stripTransform (const juce::Image& frame, StripPlace place) noexcept;

/** Draws a strip frame on its place with high-quality resampling; an invalid frame draws
    nothing. */
void drawStripFrame (juce::Graphics& g, const juce::Image& frame, StripPlace place);
} // namespace fyrel::hw::assets

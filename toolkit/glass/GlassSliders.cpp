/*
 * Draws the glass rotary and linear sliders and keeps the cache of rendered knob caps they share.
 * Both painters place their cap through drawCapCentred, which asks capSpriteFor for an image keyed
 * by diameter, by the accent as rounded by capKeyColour and by the display scale from
 * displayScaleOf. A miss renders the cap with renderTactileCap into the entry already holding that
 * diameter or, failing that, into the least recently used one. Track, fill, ticks, pointer and
 * focus marks are stroked afresh on each paint in accent and accent2, so only the caps are cached.
 */
#include "toolkit/glass/ApproximatelyEqual.h"
#include "toolkit/glass/GlassLookAndFeel.h"
#include "toolkit/glass/PaintHelpers.h"
#include "toolkit/glass/Palette.h"
#include "toolkit/glass/TactileCap.h"

#include <algorithm>
#include <cmath>

namespace kivo4::glass
{
using detail::clamped;

namespace detail
{
juce::Colour capKeyColour (juce::Colour accent)
{
    float hue = 0.0f, saturation = 0.0f, brightness = 0.0f;
    accent.getHSB (hue, saturation, brightness);

    // std::round takes halves away from zero: a value midway between two steps keys upward.
    const auto step = [] (float value, float steps)
    { return std::round (value * steps) / steps; };
    // Rounding keeps small accent changes from filling the cache with near copies: hue 0.52
    // becomes 12/24 = 0.5 and saturation 0.8 becomes 13/16 = 0.8125.
    return juce::Colour (step (hue, 24.0f), step (saturation, 16.0f), step (brightness, 16.0f), (juce::uint8) 0xFF);
}

float displayScaleOf (juce::Graphics& g)
{
    // A context reporting a scale below 1 still gets caps rendered at scale 1.
    return std::max (1.0f, g.getInternalContext().getPhysicalPixelScaleFactor());
}
} // namespace detail

//==============================================================================
const juce::Image& GlassLookAndFeel::capSpriteFor (int size, float scale)
{
    // Caps are keyed by the rounded accent, so an accent change too small to move the key reuses
    // the cached caps.
    const auto key = detail::capKeyColour (accent);

    // A size lives in at most one entry: a new accent or scale renders that entry again.
    auto entry = std::find_if (capSprites.begin(), capSprites.end(),
                               [size] (const CapSprite& sprite)
                               { return sprite.size == size; });

    // A hit needs the same diameter, key colour and scale, with scales compared by
    // approximatelyEqual rather than exactly.
    const auto isHit = entry != capSprites.end() && entry->colour == key && approximatelyEqual (entry->scale, scale);

    if (! isHit)
    {
        // Least recently used goes first; min_element keeps the lowest index among equals, so
        // empty entries (never used) fill in order before a rendered one is evicted.
        if (entry == capSprites.end())
            entry = std::min_element (capSprites.begin(), capSprites.end(),
                                      [] (const CapSprite& a, const CapSprite& b)
                                      { return a.lastUse < b.lastUse; });

        // Either the entry of this size with a stale accent or scale, or the evicted one, takes
        // the new key; its lastUse is renewed below in both cases.
        entry->size = size;
        entry->colour = key;
        entry->scale = scale;
        // Rendering happens only on a miss; with 24 entries, a view that paints more than 24
        // distinct cap sizes in turn can miss on every paint.
        entry->image = renderTactileCap (size, key, scale);
    }

    // The counter only grows, so the newest use always holds the largest lastUse, and empty
    // entries, still at 0, are the oldest.
    entry->lastUse = ++spriteUseCounter;
    // The reference points into the array, and the next call may overwrite this entry's image.
    return entry->image;
}

void GlassLookAndFeel::drawCapCentred (juce::Graphics& g, int size, juce::Point<float> centre)
{
    const auto scale = detail::displayScaleOf (g);
    const auto& cap = capSpriteFor (size, scale);

    // Nothing is drawn when the cached image is not valid.
    if (! cap.isValid())
        return;

    // An image is drawn with the alpha of the colour last set, which the caller may have left
    // faint; the cap is always whole.
    const auto logicalSide = juce::Point<float> ((float) cap.getWidth(), (float) cap.getHeight()) / scale;
    g.setColour (juce::Colours::black);
    // The image's pixel size over the scale is its logical size: a 64-pixel image at scale 2 is
    // drawn 32 across, centred on the point.
    g.drawImage (cap, juce::Rectangle<float> (logicalSide.x, logicalSide.y).withCentre (centre));
}

//==============================================================================
void GlassLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                         float sliderPos, float rotaryStartAngle, float rotaryEndAngle,
                                         juce::Slider& slider)
{
    const detail::ScopedDisabledDimming dimming (g, slider);

    // A 6-pixel margin on each side leaves room for the focus ring, which lies 1 outside the
    // square.
    const auto areaWidth = clamped ((float) width - 12.0f);
    const auto areaHeight = clamped ((float) height - 12.0f);
    // For a 72 by 72 slider: area 60, radius 30, track radius 25.5, cap radius 16.83, so the cap
    // drawn is 34 pixels across.
    const auto diameter = std::min (areaWidth, areaHeight);
    const auto radius = diameter / 2.0f;
    const auto trackRadius = radius - 4.5f;
    const auto capRadius = 0.66f * trackRadius;
    // Centres the square within the area when the area is not square.
    const juce::Rectangle<float> square ((float) x + 6.0f + (areaWidth - diameter) / 2.0f,
                                         (float) y + 6.0f + (areaHeight - diameter) / 2.0f,
                                         diameter, diameter);
    const auto centre = square.getCentre();

    // The cap is never under 10 pixels across, however small the knob.
    drawCapCentred (g, std::max (10, juce::roundToInt (2.0f * capRadius)), centre);

    const juce::Rectangle<float> ring (square.getX() - 1.0f, square.getY() - 1.0f,
                                       clamped (diameter + 2.0f), clamped (diameter + 2.0f));

    // Keyboard focus takes precedence over hover; children count, so the ring stays while the
    // slider's value box has the focus.
    if (slider.hasKeyboardFocus (true))
    {
        g.setColour (textHi.withAlpha ((juce::uint8) 0xA6));
        g.drawEllipse (ring, 1.3f);
    }
    else if (slider.isMouseOverOrDragging (false))
    {
        g.setColour (textHi.withAlpha ((juce::uint8) 0x40));
        g.drawEllipse (ring, 0.8f);
    }

    // Below this gap the ticks would crowd into the track; small knobs go without them.
    if (trackRadius - capRadius >= 10.5f)
    {
        // In the 72-pixel case the gap is 8.67, so no ticks; at 100 pixels the track radius is
        // 39.5 and the cap radius 26.07, a gap of 13.43, and ticks run from 28.57 to min (34.5,
        // 31.87) = 31.87.
        const auto inner = capRadius + 2.5f;
        const auto outer = std::min (trackRadius - 5.0f, capRadius + 5.8f);

        // 21 ticks from start angle to end angle inclusive; ticks 0, 5, 10, 15 and 20 are
        // brighter, marking the quarters.
        for (int i = 0; i <= 20; ++i)
        {
            const auto angle = rotaryStartAngle + (float) i * (rotaryEndAngle - rotaryStartAngle) / 20.0f;
            g.setColour (textFaint.withAlpha ((juce::uint8) (i % 5 == 0 ? 0x8C : 0x52)));
            detail::strokeRadialLine (g, centre, angle, inner, outer, 1.0f);
        }
    }

    g.setColour (line.withAlpha ((juce::uint8) 0xE6));
    // The full track is always drawn first, so the value arc lies over it.
    detail::strokeArc (g, centre, trackRadius, rotaryStartAngle, rotaryEndAngle, 1.6f);

    // sliderPos is the proportion 0 to 1 of the way round, so 0.5 points halfway between the start
    // and end angles.
    const auto valueAngle = rotaryStartAngle + sliderPos * (rotaryEndAngle - rotaryStartAngle);

    // A sliver of arc at the very start would only show as a blob under the bead.
    if (sliderPos > 0.004f)
    {
        // A wide faint band of accent under a 3-pixel line whose gradient runs from the accent at
        // bottom left to accent2 at top right of the track's square.
        g.setColour (accent.withAlpha ((juce::uint8) 0x29));
        detail::strokeArc (g, centre, trackRadius, rotaryStartAngle, valueAngle, 9.0f);

        g.setGradientFill (juce::ColourGradient (accent, centre.x - trackRadius, centre.y + trackRadius,
                                                 accent2, centre.x + trackRadius, centre.y - trackRadius, false));
        detail::strokeArc (g, centre, trackRadius, rotaryStartAngle, valueAngle, 3.0f);
    }

    g.setColour (textHi.withAlpha ((juce::uint8) 0xEB));
    // The pointer runs inside the cap, from 45% to 88% of its radius.
    detail::strokeRadialLine (g, centre, valueAngle, 0.45f * capRadius, 0.88f * capRadius, 2.0f);

    // The bead is drawn at every position, including at the start where the arc is skipped: a
    // faint 9-pixel halo under a 4.2-pixel dot.
    const auto bead = detail::pointOnCircle (centre, trackRadius, valueAngle);
    g.setColour (accent2.withAlpha ((juce::uint8) 0x59));
    g.fillEllipse (juce::Rectangle<float> (9.0f, 9.0f).withCentre (bead));
    g.setColour (accent2);
    g.fillEllipse (juce::Rectangle<float> (4.2f, 4.2f).withCentre (bead));
}

void GlassLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                                         float sliderPos, float minSliderPos, float maxSliderPos,
                                         juce::Slider::SliderStyle style, juce::Slider& slider)
{
    // Only the plain horizontal and vertical styles are glass; any other style gets the
    // framework's drawing.
    const auto horizontal = style == juce::Slider::LinearHorizontal;

    if (! horizontal && style != juce::Slider::LinearVertical)
    {
        juce::LookAndFeel_V4::drawLinearSlider (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos,
                                                style, slider);
        return;
    }

    const detail::ScopedDisabledDimming dimming (g, slider);

    const auto fx = (float) x, fy = (float) y, w = (float) width, h = (float) height;
    constexpr float trackThickness = 5.0f;
    // The track leaves 4 pixels at each end but is never shorter than 8: a 200-wide horizontal
    // slider gets a 192-long track starting 4 in.
    const auto length = std::max ((horizontal ? w : h) - 8.0f, 8.0f);
    const auto track = horizontal
                           ? juce::Rectangle<float> (fx + (w - length) / 2.0f, fy + (h - trackThickness) / 2.0f, length, trackThickness)
                           : juce::Rectangle<float> (fx + (w - trackThickness) / 2.0f, fy + (h - length) / 2.0f, trackThickness, length);
    const auto tx = track.getX(), ty = track.getY(), tw = track.getWidth(), th = track.getHeight();

    g.setColour (meterTrack);
    g.fillRoundedRectangle (track, 2.5f);

    // An engraved groove: a dark edge inside the top (left), a faint lip of light outside the
    // bottom (right).
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x73));
    g.fillRect (horizontal ? juce::Rectangle<float> (tx + 1.5f, ty, clamped (length - 3.0f), 1.2f)
                           : juce::Rectangle<float> (tx, ty + 1.5f, 1.2f, clamped (length - 3.0f)));
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x0F));
    g.fillRect (horizontal ? juce::Rectangle<float> (tx + 1.5f, ty + th + 0.4f, length - 3.0f, 1.0f)
                           : juce::Rectangle<float> (tx + tw + 0.4f, ty + 1.5f, 1.0f, length - 3.0f));

    // Horizontal fills grow from the left, vertical ones from the bottom up to the thumb.
    const auto thumbPos = horizontal ? juce::jlimit (tx, tx + tw, sliderPos) : juce::jlimit (ty, ty + th, sliderPos);
    // sliderPos here is a pixel position, limited to the track; a vertical fill runs from the
    // thumb down to the track's bottom.
    const auto fill = horizontal ? juce::Rectangle<float> (tx, ty, thumbPos - tx, th)
                                 : juce::Rectangle<float> (tx, thumbPos, tw, ty + th - thumbPos);

    // Fills of 1 pixel or less are skipped.
    if ((horizontal ? fill.getWidth() : fill.getHeight()) > 1.0f)
    {
        g.setColour (accent.withAlpha ((juce::uint8) 0x33));
        // A faint glow 2 pixels larger on every side under the fill.
        g.fillRoundedRectangle (fill.expanded (2.0f), 4.5f);

        // Bottom left to top right puts the accent at the low end and accent2 at the high end in
        // both orientations.
        g.setGradientFill (juce::ColourGradient (accent, fill.getBottomLeft(), accent2, fill.getTopRight(), false));
        g.fillRoundedRectangle (fill, 2.5f);
    }

    const auto crossSize = (int) (horizontal ? h : w);
    // 12 on a slider under 16 across, otherwise the cross size capped at 24, less 4: 20 across
    // gives 16, 40 gives 20.
    const auto thumbSize = crossSize < 16 ? 12 : std::min (crossSize, 24) - 4;
    // 2.5 is half the 5-pixel track thickness, so the thumb centres on the track's middle line.
    const auto thumbCentre = horizontal ? juce::Point<float> (thumbPos, ty + 2.5f)
                                        : juce::Point<float> (tx + 2.5f, thumbPos);

    drawCapCentred (g, thumbSize, thumbCentre);

    if (slider.hasKeyboardFocus (true))
    {
        g.setColour (textHi.withAlpha ((juce::uint8) 0xA6));
        g.drawRoundedRectangle ({fx + 1.0f, fy + 1.0f, clamped (w - 2.0f), clamped (h - 2.0f)}, 4.0f, 1.2f);
    }

    // The mark crosses the track: a 16-pixel thumb gets a mark 6.72 long.
    const auto markHalf = 0.21f * (float) thumbSize;
    const auto markOffset = horizontal ? juce::Point<float> (0.0f, markHalf) : juce::Point<float> (markHalf, 0.0f);
    juce::Path mark;
    mark.startNewSubPath (thumbCentre - markOffset);
    mark.lineTo (thumbCentre + markOffset);
    g.setColour (textHi.withAlpha ((juce::uint8) 0xEB));
    g.strokePath (mark, detail::roundStroke (1.6f));
}
} // namespace kivo4::glass

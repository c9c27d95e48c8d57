#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <utility>

// Small pieces shared by the glass painters; internal to the toolkit.
namespace kivo4::glass::detail
{
/** The opacity at which a disabled control of the glass look is painted. */
constexpr float disabledOpacity = 0.38f;

/** Saves the graphics state and, for a disabled control (itself or an ancestor), paints
    everything until the end of the scope inside a transparency layer, so overlapping strokes
    dim together instead of showing through each other. */
class ScopedDisabledDimming
{
public:
    ScopedDisabledDimming (juce::Graphics& graphics, const juce::Component& control) :
        g (graphics),
        savedState (graphics),
        dimmed (! control.isEnabled())
    {
        if (dimmed)
            g.beginTransparencyLayer (disabledOpacity);
    }

    ~ScopedDisabledDimming()
    {
        if (dimmed)
            g.endTransparencyLayer();
    }

    ScopedDisabledDimming (const ScopedDisabledDimming&) = delete;
    ScopedDisabledDimming& operator= (const ScopedDisabledDimming&) = delete;

private:
    juce::Graphics& g;
    juce::Graphics::ScopedSaveState savedState;
    const bool dimmed;
};

/** A length that would be negative becomes zero. */
inline float clamped (float length) noexcept
{
    return std::max (0.0f, length);
}

/** A linear gradient running straight down from (x, top) to (x, bottom). */
inline juce::ColourGradient verticalGradient (juce::Colour topColour, juce::Colour bottomColour,
                                              float x, float top, float bottom)
{
    return juce::ColourGradient (topColour, x, top, bottomColour, x, bottom, false);
}

/** Fills a band from its top down with a gradient whose stops are given top first; an empty
    band draws nothing (a zero-length gradient has no direction). */
inline void fillVerticalBand (juce::Graphics& g, juce::Rectangle<float> band,
                              std::initializer_list<std::pair<double, juce::Colour>> stops)
{
    if (band.getHeight() <= 0.0f)
        return;

    const auto first = stops.begin();
    const auto last = std::prev (stops.end());
    auto gradient = verticalGradient (first->second, last->second,
                                      band.getCentreX(), band.getY(), band.getBottom());

    for (auto stop = std::next (first); stop != last; ++stop)
        gradient.addColour (stop->first, stop->second);

    g.setGradientFill (gradient);
    g.fillRect (band);
}

/** Every stroke of the glass look has curved joints and rounded ends. */
inline juce::PathStrokeType roundStroke (float thickness)
{
    return juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
}

/** The point at angle (radians, clockwise from straight up) and distance from a centre. */
inline juce::Point<float> pointOnCircle (juce::Point<float> centre, float radius, float angle)
{
    return {centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle)};
}

/** Strokes a line between two radii of a circle, along one angle. */
inline void strokeRadialLine (juce::Graphics& g, juce::Point<float> centre, float angle,
                              float innerRadius, float outerRadius, float thickness)
{
    juce::Path line;
    line.startNewSubPath (pointOnCircle (centre, innerRadius, angle));
    line.lineTo (pointOnCircle (centre, outerRadius, angle));
    g.strokePath (line, roundStroke (thickness));
}

/** Strokes the arc of a circle between two angles. */
inline void strokeArc (juce::Graphics& g, juce::Point<float> centre, float radius,
                       float fromAngle, float toAngle, float thickness)
{
    juce::Path arc;
    arc.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, fromAngle, toAngle, true);
    g.strokePath (arc, roundStroke (thickness));
}
} // namespace kivo4::glass::detail

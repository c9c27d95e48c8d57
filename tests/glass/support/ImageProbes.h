#pragma once

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <functional>

// Reading rendered images in ways that do not depend on exact anti-aliasing.
namespace kivo4::testing
{
/** A transparent ARGB image of width × height logical pixels at the given scale, painted by the
    function through a context scaled by that scale. */
juce::Image render (int width, int height, const std::function<void (juce::Graphics&)>& paint, float scale = 1.0f);

/** The unpremultiplied colour of the pixel that holds a logical point. */
juce::Colour pixelAt (const juce::Image& image, juce::Point<float> logicalPoint, float scale = 1.0f);

/** The largest difference of red, green or blue between two colours. */
int rgbDistance (juce::Colour a, juce::Colour b);

/** The pixel holding the point is at least minAlpha opaque and, unpremultiplied, within the
    tolerance of the expected red, green and blue. Drawing a single colour onto a transparent image
    keeps that colour under anti-aliasing, so this stays true along soft edges. */
::testing::AssertionResult showsColour (const juce::Image& image, juce::Point<float> logicalPoint,
                                        juce::Colour expected, int tolerance = 3, int minAlpha = 0x80,
                                        float scale = 1.0f);

/** Nothing is drawn at the point: its alpha is at most maxAlpha. */
::testing::AssertionResult isClear (const juce::Image& image, juce::Point<float> logicalPoint, int maxAlpha = 2);

/** Every pixel of the second image is the first at the given opacity: same colour, alpha scaled,
    within a tolerance for rounding. */
::testing::AssertionResult isFadedCopy (const juce::Image& full, const juce::Image& faded, float opacity);

/** The two images hold the same pixels. */
::testing::AssertionResult samePixels (const juce::Image& a, const juce::Image& b);

/** Every pixel at least minAlpha opaque has, unpremultiplied, the expected red, green and blue
    within the tolerance, and there is at least one such pixel. */
::testing::AssertionResult inkIs (const juce::Image& image, juce::Colour expected, int minAlpha = 0xC0, int tolerance = 4);

/** The highest alpha of any pixel. */
int strongestAlpha (const juce::Image& image);

/** How many pixels have any alpha at all. */
int inkedPixelCount (const juce::Image& image);
} // namespace kivo4::testing

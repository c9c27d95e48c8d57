/*
 * Renders drawing code into transparent images and checks their pixels, returning gtest assertion
 * results whose messages name the first failing pixel. Points are logical and are mapped to pixels
 * by a scale, so pixelAt and showsColour must be given the same scale that render used. Checks
 * compare red, green and blue by their largest difference and gate them by alpha, so soft edges do
 * not break them; only samePixels demands exact equality.
 */
#include "ImageProbes.h"

namespace kivo4::testing
{
namespace
{
juce::String describe (juce::Colour c)
{
    // The colour is shown as hex including its alpha, for failure messages.
    return "0x" + c.toDisplayString (true);
}
} // namespace

juce::Image render (int width, int height, const std::function<void (juce::Graphics&)>& paint, float scale)
{
    // This uses the same sizing rule as snapshot: at scale 1.5 a 10×10 area becomes 15×15 pixels,
    // and never less than 1×1.
    juce::Image image (juce::Image::ARGB,
                       juce::jmax (1, juce::roundToInt ((float) width * scale)),
                       juce::jmax (1, juce::roundToInt ((float) height * scale)),
                       true);
    {
        // The context lives in its own block, so it is gone before the image is returned.
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        paint (g);
    }
    return image;
}

juce::Colour pixelAt (const juce::Image& image, juce::Point<float> logicalPoint, float scale)
{
    // Flooring picks the pixel holding the point: at scale 2, (3.7, 1.2) gives pixel (7, 2), and a
    // negative coordinate such as -0.5 becomes -1, outside the image.
    const auto x = (int) std::floor (logicalPoint.x * scale);
    const auto y = (int) std::floor (logicalPoint.y * scale);

    // A point off the image yields a default colour with zero alpha, so showsColour fails there
    // and isClear passes.
    if (! image.getBounds().contains (x, y))
        return {};

    return image.getPixelAt (x, y);
}

int rgbDistance (juce::Colour a, juce::Colour b)
{
    // Alpha is ignored: (10, 20, 30) against (13, 18, 30) gives 3.
    return juce::jmax (std::abs ((int) a.getRed() - (int) b.getRed()),
                       std::abs ((int) a.getGreen() - (int) b.getGreen()),
                       std::abs ((int) a.getBlue() - (int) b.getBlue()));
}

::testing::AssertionResult showsColour (const juce::Image& image, juce::Point<float> logicalPoint,
                                        juce::Colour expected, int tolerance, int minAlpha, float scale)
{
    const auto actual = pixelAt (image, logicalPoint, scale);

    // The expected colour's own alpha plays no part; only minAlpha bounds the actual pixel's
    // opacity.
    if ((int) actual.getAlpha() >= minAlpha && rgbDistance (actual, expected) <= tolerance)
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << "pixel at " << logicalPoint.toString() << " is " << describe (actual)
                                         << ", expected about " << describe (expected.withAlpha ((juce::uint8) 0xFF))
                                         << " with alpha at least " << minAlpha;
}

::testing::AssertionResult isClear (const juce::Image& image, juce::Point<float> logicalPoint, int maxAlpha)
{
    // No scale is passed, so the point is read as a pixel coordinate; for images rendered at
    // another scale the caller must scale the point.
    const auto actual = pixelAt (image, logicalPoint);

    if ((int) actual.getAlpha() <= maxAlpha)
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << "pixel at " << logicalPoint.toString() << " is " << describe (actual);
}

::testing::AssertionResult isFadedCopy (const juce::Image& full, const juce::Image& faded, float opacity)
{
    // Bounds of images always start at the origin, so this compares sizes.
    if (full.getBounds() != faded.getBounds())
        return ::testing::AssertionFailure() << "the images differ in size";

    int comparedPixels = 0;

    for (int y = 0; y < full.getHeight(); ++y)
    {
        for (int x = 0; x < full.getWidth(); ++x)
        {
            const auto a = full.getPixelAt (x, y);
            const auto b = faded.getPixelAt (x, y);
            // At opacity 0.5 a full alpha of 200 expects 100, and 98 to 102 pass.
            const auto expectedAlpha = opacity * (float) a.getAlpha();

            if (std::abs ((float) b.getAlpha() - expectedAlpha) > 2.0f)
                return ::testing::AssertionFailure() << "alpha at (" << x << ", " << y << ") is " << (int) b.getAlpha()
                                                     << ", expected about " << expectedAlpha;

            // Colour is only well defined where there is enough coverage to carry it.
            if (b.getAlpha() >= 0x40)
            {
                // This counts only pixels whose colour was actually compared.
                ++comparedPixels;

                if (rgbDistance (a, b) > 6)
                    return ::testing::AssertionFailure() << "colour at (" << x << ", " << y << ") is " << describe (b)
                                                         << " where the full image has " << describe (a);
            }
        }
    }

    // A faded image that is almost transparent everywhere, for example at opacity 0, proves
    // nothing about colour, so it fails.
    if (comparedPixels == 0)
        return ::testing::AssertionFailure() << "the faded image has no pixel opaque enough to compare";

    return ::testing::AssertionSuccess();
}

::testing::AssertionResult samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return ::testing::AssertionFailure() << "the images differ in size";

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << describe (a.getPixelAt (x, y))
                                                     << " in one and " << describe (b.getPixelAt (x, y)) << " in the other";

    return ::testing::AssertionSuccess();
}

::testing::AssertionResult inkIs (const juce::Image& image, juce::Colour expected, int minAlpha, int tolerance)
{
    int inked = 0;

    for (int y = 0; y < image.getHeight(); ++y)
    {
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto c = image.getPixelAt (x, y);

            // Pixels fainter than minAlpha are skipped, so their colour is never checked.
            if ((int) c.getAlpha() < minAlpha)
                continue;

            ++inked;

            if (rgbDistance (c, expected) > tolerance)
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << describe (c)
                                                     << ", expected about " << describe (expected.withAlpha ((juce::uint8) 0xFF));
        }
    }

    // An image with no strong enough pixel fails instead of passing on nothing.
    if (inked == 0)
        return ::testing::AssertionFailure() << "no pixel is at least " << minAlpha << " opaque";

    return ::testing::AssertionSuccess();
}

int strongestAlpha (const juce::Image& image)
{
    // An empty or fully transparent image gives 0.
    int strongest = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            strongest = std::max (strongest, (int) image.getPixelAt (x, y).getAlpha());

    return strongest;
}

int inkedPixelCount (const juce::Image& image)
{
    int count = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > 0)
                ++count;

    return count;
}
} // namespace kivo4::testing

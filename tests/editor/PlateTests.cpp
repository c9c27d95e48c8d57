#include "EditorRig.h"

#include "editor/Screw.h"
#include "editor/Theme.h"

#include <gtest/gtest.h>

// The painted plate: baked once per size and pixel scale, the same in every bake, with its
// screws and dial scales where the design puts them.

namespace
{
using fyrel::test::EditorRig;

const void* pixelsOf (const juce::Image& image)
{
    return image.getPixelData();
}

bool sameImages (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}

/** The brightest pixel around a point: a thin line may fall between pixel centres. */
float brightness (const juce::Image& image, juce::Point<float> at)
{
    auto brightest = 0.0f;

    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            brightest = std::max (brightest, image.getPixelAt ((int) at.x + dx, (int) at.y + dy).getBrightness());

    return brightest;
}
} // namespace

TEST (Plate, BakedOncePerSizeAndPixelScale)
{
    EditorRig rig;
    auto& editor = rig.open();

    struct Case
    {
        int width;
        float scale;
        int bakeWidth, bakeHeight;
    };

    // A scale below 1 counts as 1; the bake is the window's size at the scale, rounded up.
    const Case cases[] { { 720, 2.0f, 1440, 880 }, { 601, 1.5f, 902, 551 }, { 720, 0.5f, 720, 440 }, { 720, 1.0f, 720, 440 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " at " + juce::String (c.scale));
        const auto resizes = editor.getWidth() != c.width;
        editor.setSize (c.width, juce::roundToInt ((float) c.width * 440.0f / 720.0f));

        if (resizes)
        {
            EXPECT_FALSE (editor.plateBake.isValid()); // every resize drops the bake
        }

        rig.paint (c.scale);
        ASSERT_TRUE (editor.plateBake.isValid());
        EXPECT_EQ (editor.plateBake.getWidth(), c.bakeWidth);
        EXPECT_EQ (editor.plateBake.getHeight(), c.bakeHeight);

        const auto* first = pixelsOf (editor.plateBake);
        rig.paint (c.scale);
        EXPECT_EQ (pixelsOf (editor.plateBake), first) << "a second paint renders again";
    }

    // Moving to a display of another density renders it again.
    const auto* atOne = pixelsOf (editor.plateBake);
    rig.paint (2.0f);
    EXPECT_NE (pixelsOf (editor.plateBake), atOne);
}

TEST (Plate, TwoBakesOfOneSizeAreTheSame)
{
    EditorRig first, second;
    first.open().setSize (900, 550);
    second.open().setSize (900, 550);

    first.paint();
    second.paint();
    EXPECT_TRUE (sameImages (first.editor->plateBake, second.editor->plateBake));
}

TEST (Plate, ScrewSlotsKeepTheirAnglesInEveryBake)
{
    const std::pair<juce::int64, float> screws[] { { 11, 156.9f }, { 48, 8.5f }, { 85, 40.1f }, { 122, 71.7f } };

    for (const auto& [seed, degrees] : screws)
        EXPECT_NEAR (juce::radiansToDegrees (fyrel::hw::screwSlotAngle (seed)), degrees, 0.05f) << seed;
}

TEST (Plate, DialScalesRunFromLowerLeftThroughTheTopToLowerRight)
{
    EditorRig rig;
    rig.open();
    const auto plate = (rig.paint(), rig.editor->plateBake);

    // The Drive scale around (205, 250) with radius 86: its ticks run from 1.42 to 1.56 radii.
    const juce::Point<float> centre { 205.0f, 250.0f };
    const auto tickAt = [&] (float degrees)
    {
        const auto theta = juce::degreesToRadians (degrees);
        return centre + juce::Point<float> (std::sin (theta), -std::cos (theta)) * (1.5f * 86.0f);
    };

    const auto plateBrightness = fyrel::hw::theme::plate.getBrightness() + 0.08f;

    for (const auto degrees : { -135.0f, 0.0f, 135.0f, -121.5f })
        EXPECT_GT (brightness (plate, tickAt (degrees)), 0.25f) << "tick at " << degrees;

    // Between ticks, and below the scale where it has none, lies bare plate.
    for (const auto degrees : { -128.0f, 6.75f, 180.0f, 150.0f })
        EXPECT_LT (brightness (plate, tickAt (degrees)), plateBrightness) << "no tick at " << degrees;
}

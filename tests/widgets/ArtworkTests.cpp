#include "support/WidgetRig.h"

#include <algorithm>
#include <cmath>
#include <functional>

// The generated pictures honour what the widgets and the plate rely on: where a face sits and
// how far it reaches, which way a knob frame points, that the coal ring warms frame by frame,
// and which button face carries the lit lamp.

namespace
{
constexpr float stripCentreY = 0.48524f;
constexpr float stripRadius = 0.3301f;
constexpr float buttonCentreY = 0.52f;
constexpr float buttonRadius = 0.4032258f;

juce::String frameName (const char* stem, int frame)
{
    return juce::String (stem) + "_" + juce::String (frame).paddedLeft ('0', 3) + "_png";
}

juce::Image frameOf (const char* stem, int frame)
{
    return fyrel::test::decodeResource (frameName (stem, frame).toRawUTF8());
}

/** The pixel at a distance from an anchor, along a bearing in degrees clockwise from up. */
juce::Colour around (const juce::Image& image, float anchorY, float radius, float distance, float bearingDegrees)
{
    const auto size = (float) image.getWidth();
    const auto bearing = juce::degreesToRadians (bearingDegrees);
    const auto x = 0.5f * size + distance * radius * size * std::sin (bearing);
    const auto y = anchorY * size - distance * radius * size * std::cos (bearing);
    return image.getPixelAt ((int) x, (int) y);
}

/** Where the knob's printed pointer points, from the centre of the bright, nearly grey pixels
    on its cap: degrees clockwise from straight up. */
std::optional<float> pointerBearing (const juce::Image& frame)
{
    const auto size = (float) frame.getWidth();
    const auto cx = 0.5f * size;
    const auto cy = stripCentreY * size;
    const auto capRadius = 0.62f * stripRadius * size;
    double sx = 0, sy = 0;
    int count = 0;

    for (int y = 0; y < frame.getHeight(); ++y)
    {
        for (int x = 0; x < frame.getWidth(); ++x)
        {
            const auto dx = (float) x + 0.5f - cx;
            const auto dy = (float) y + 0.5f - cy;
            const auto p = frame.getPixelAt (x, y);

            if (std::hypot (dx, dy) < capRadius && p.getBrightness() > 0.75f && p.getSaturation() < 0.15f)
            {
                sx += (double) dx;
                sy += (double) dy;
                ++count;
            }
        }
    }

    if (count < 50)
        return std::nullopt;

    return juce::radiansToDegrees ((float) std::atan2 (sx, -sy));
}

/** How much warm light a picture gives: red over blue, weighted by coverage. */
double warmthOf (const juce::Image& image)
{
    double warmth = 0;

    for (int y = 0; y < image.getHeight(); y += 2)
        for (int x = 0; x < image.getWidth(); x += 2)
        {
            const auto p = image.getPixelAt (x, y);
            warmth += (double) ((p.getFloatRed() - p.getFloatBlue()) * p.getFloatAlpha());
        }

    return warmth;
}

const float compass[]{0, 45, 90, 135, 180, 225, 270, 315};
} // namespace

TEST (Artwork, KnobFramesTurnFromLowerLeftThroughTheTopToLowerRight)
{
    struct Strip
    {
        const char* stem;
        int last;
    };

    for (const auto& strip : {Strip{"knob_hero", 90}, Strip{"knob_small", 60}})
    {
        const struct
        {
            int frame;
            float bearing;
        } cases[]{{0, -135.0f}, {strip.last / 4, -67.5f}, {strip.last / 2, 0.0f}, {strip.last, 135.0f}};

        for (const auto& c : cases)
        {
            SCOPED_TRACE (frameName (strip.stem, c.frame));
            const auto bearing = pointerBearing (frameOf (strip.stem, c.frame));
            ASSERT_TRUE (bearing.has_value()) << "no pointer found";
            EXPECT_NEAR (*bearing, c.bearing, 4.0f);
        }
    }
}

TEST (Artwork, KnobsFillTheirFaceAndLeaveTheDialTicksClear)
{
    // The plate's dial ticks start 1.42 face radii out; the widgets' overlays assume the knob
    // covers its whole face.
    for (const auto* name : {"knob_hero_000_png", "knob_hero_090_png", "knob_small_030_png"})
    {
        SCOPED_TRACE (name);
        const auto frame = fyrel::test::decodeResource (name);
        ASSERT_TRUE (frame.isValid());

        for (const auto bearing : compass)
        {
            EXPECT_EQ (around (frame, stripCentreY, stripRadius, 0.0f, bearing).getAlpha(), 255);
            EXPECT_EQ (around (frame, stripCentreY, stripRadius, 0.97f, bearing).getAlpha(), 255) << bearing;
            EXPECT_LE (around (frame, stripCentreY, stripRadius, 1.42f, bearing).getAlpha(), 6) << bearing;
        }
    }

    const auto collar = fyrel::test::decodeResource ("collar_small_png");
    ASSERT_TRUE (collar.isValid());

    for (const auto bearing : compass)
    {
        EXPECT_EQ (around (collar, stripCentreY, stripRadius, 1.05f, bearing).getAlpha(), 255) << bearing;
        EXPECT_LE (around (collar, stripCentreY, stripRadius, 1.42f, bearing).getAlpha(), 6) << bearing;
    }
}

TEST (Artwork, CoalRingWarmsFromColdToFullGlowFrameByFrame)
{
    auto previous = warmthOf (frameOf ("coal", 0));

    for (int frame = 1; frame <= 20; ++frame)
    {
        SCOPED_TRACE (frame);
        const auto warmth = warmthOf (frameOf ("coal", frame));
        EXPECT_GT (warmth, previous * 1.02);
        previous = warmth;
    }

    // Cold coals are grey: nothing in the first frame glows.
    const auto cold = frameOf ("coal", 0);
    const auto hot = frameOf ("coal", 20);
    EXPECT_LT (warmthOf (cold), 0.05 * warmthOf (hot));
}

namespace
{
/** The coal bed of a ring frame, sampled on a polar grid between the channel's walls. */
std::vector<juce::Colour> coalBedOf (int frame)
{
    const auto image = frameOf ("coal", frame);
    std::vector<juce::Colour> bed;

    for (auto distance = 1.08f; distance <= 1.28f; distance += 0.01f)
        for (auto bearing = 0.0f; bearing < 360.0f; bearing += 1.0f)
            bed.push_back (around (image, stripCentreY, stripRadius, distance, bearing));

    return bed;
}

float shareOf (const std::vector<juce::Colour>& pixels, const std::function<bool (juce::Colour)>& test)
{
    return (float) std::count_if (pixels.begin(), pixels.end(), test) / (float) pixels.size();
}
} // namespace

TEST (Artwork, CoalBedRestsAsDarkCharcoalAndBurnsAsUnevenWarmEmbers)
{
    // At rest: dark, with at most a dull sheen here and there.
    const auto cold = coalBedOf (0);
    EXPECT_LT (shareOf (cold, [] (juce::Colour c) { return c.getBrightness() > 0.3f; }), 0.01f);
    EXPECT_GT (shareOf (cold, [] (juce::Colour c) { return c.getBrightness() < 0.15f; }), 0.8f);

    for (int frame = 8; frame <= 20; ++frame)
    {
        SCOPED_TRACE (frame);
        const auto bed = coalBedOf (frame);

        // Whatever is bright glows warm, from red to a yellow white: never a grey or blue glint.
        EXPECT_EQ (shareOf (bed, [] (juce::Colour c)
                            { return c.getBrightness() > 0.35f && ! (c.getRed() >= c.getGreen() && c.getGreen() >= c.getBlue() && c.getSaturation() >= 0.3f); }),
                   0.0f);

        // Embers, not a lit sheet: dim coals stay among the glowing ones to the last frame.
        if (frame >= 12)
        {
            EXPECT_GT (shareOf (bed, [] (juce::Colour c) { return c.getBrightness() < 0.5f; }), 0.2f);
            EXPECT_GT (shareOf (bed, [] (juce::Colour c) { return c.getBrightness() > 0.7f; }), 0.05f);
        }
    }
}

TEST (Artwork, OnlyTheLitButtonFaceShowsItsLampAndThePushedFaceIsDarker)
{
    const auto lit = fyrel::test::decodeResource ("button_lit_png");
    const auto up = fyrel::test::decodeResource ("button_up_png");
    const auto down = fyrel::test::decodeResource ("button_down_png");

    // On the lamp's lens, beside its white-hot middle and away from its glint.
    const auto lamp = [] (const juce::Image& face)
    { return around (face, buttonCentreY, buttonRadius, 0.14f, 160.0f); };

    EXPECT_GT (lamp (lit).getRed(), 200);
    EXPECT_LT (lamp (lit).getGreen(), lamp (lit).getRed() / 2);
    EXPECT_LT (lamp (up).getRed(), 120);
    EXPECT_LT (lamp (down).getRed(), 120);

    const auto capBrightness = [] (const juce::Image& face)
    {
        float sum = 0;

        for (const auto bearing : compass)
            sum += around (face, buttonCentreY, buttonRadius, 0.5f, bearing).getBrightness();

        return sum;
    };

    EXPECT_LT (capBrightness (down), 0.85f * capBrightness (up));

    for (const auto* face : {&lit, &up, &down})
    {
        for (const auto bearing : compass)
        {
            EXPECT_EQ (around (*face, buttonCentreY, buttonRadius, 0.97f, bearing).getAlpha(), 255) << bearing;
            // The button shows its face out to 1.087 radii; nothing may be cut off there.
            EXPECT_LE (around (*face, buttonCentreY, buttonRadius, 1.087f, bearing).getAlpha(), 6) << bearing;
        }
    }
}

/*
 * Tests the look-and-feel's cache of rendered tactile caps and the cap image itself. A cap's key
 * colour rounds the accent's hue, saturation and brightness, so nearby accents share a sprite. The
 * cache holds capCacheSize entries, starts empty and fills from entry 0. It keeps one entry per
 * size, rendering again in place when the scale or key colour changes, and treats scales that
 * differ only by float rounding as equal. When full, it replaces the entry with the oldest
 * lastUse.
 */
#include "toolkit/glass/GlassLookAndFeel.h"
#include "toolkit/glass/Palette.h"
#include "toolkit/glass/TactileCap.h"

#include "support/ImageProbes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using kivo4::glass::GlassLookAndFeel;
namespace glass = kivo4::glass;

TEST (CapKey, RoundsHueSaturationAndBrightnessToTheirSteps)
{
    struct Case
    {
        const char* what;
        juce::uint32 accent;
        juce::uint32 key;
    };

    // Hue in 24 steps, saturation and brightness in 16, taken back to an opaque colour.
    const Case cases[]{
        {"the toolkit's orange", 0xFFFF4A2B, 0xFFFF6430},
        {"a translucent accent keys as opaque", 0x40FF4A2B, 0xFFFF6430},
        {"a red whose hue rounds up to a full turn", 0xFFFF1E2D, 0xFFFF2020},
        {"a cyan", 0xFF55D6FF, 0xFF50D3FF},
        {"a violet", 0xFFB98CFF, 0xFFC78FFF},
        {"a saturation of exactly half a step rounds away from zero", 0xFF403E3E, 0xFF403C3C},
        {"black", 0xFF000000, 0xFF000000},
        {"white", 0xFFFFFFFF, 0xFFFFFFFF},
    };

    // The exact ARGB is compared, so a translucent accent must key to the same opaque colour as
    // its opaque form.
    for (const auto& c : cases)
        EXPECT_EQ (glass::detail::capKeyColour (juce::Colour (c.accent)).getARGB(), c.key) << c.what;
}

//==============================================================================
struct CapCache : public ::testing::Test
{
    const GlassLookAndFeel::CapSprite& entry (size_t index) const { return look.getCapSprites()[index]; }

    // Returns the index of the entry holding size, or -1. A single answer is enough because each
    // size takes at most one entry.
    int entryHolding (int size) const
    {
        const auto& sprites = look.getCapSprites();

        for (size_t i = 0; i < sprites.size(); ++i)
            if (sprites[i].size == size)
                return (int) i;

        return -1;
    }

    GlassLookAndFeel look;
};

TEST_F (CapCache, StartsEmptyAndFillsFromTheFirstEntryInOrder)
{
    for (const auto& sprite : look.getCapSprites())
    {
        EXPECT_EQ (sprite.size, 0);
        EXPECT_FALSE (sprite.image.isValid());
        EXPECT_EQ (sprite.lastUse, 0u);
    }

    const juce::Image first = look.capSpriteFor (30, 1.0f);
    EXPECT_EQ (entry (0).size, 30);
    EXPECT_EQ (entry (0).colour.getARGB(), 0xFFFF6430u);
    EXPECT_EQ (entry (0).scale, 1.0f);
    // lastUse comes from a counter that stamps 1 on the first call and 2 on the next, so the order
    // of use can be read back.
    EXPECT_EQ (entry (0).lastUse, 1u);
    EXPECT_EQ (first, entry (0).image);

    look.capSpriteFor (12, 1.0f);
    EXPECT_EQ (entry (1).size, 12);
    EXPECT_EQ (entry (1).lastUse, 2u);
    EXPECT_EQ (entry (2).size, 0);
}

TEST_F (CapCache, AScaleOffByFloatRoundingHitsTheCachedCap)
{
    const auto scale = 1.25f;
    const juce::Image first = look.capSpriteFor (20, scale);
    // A scale one float step above 1.25 must count as a hit. lastUse rises to 2, the stored scale
    // stays 1.25 and no second entry fills.
    const juce::Image again = look.capSpriteFor (20, std::nextafter (scale, 2.0f));

    EXPECT_EQ (again, first) << "the cap was rendered again";
    EXPECT_EQ (entry (0).scale, scale);
    EXPECT_EQ (entry (0).lastUse, 2u);
    EXPECT_EQ (entry (1).size, 0);
}

TEST_F (CapCache, AScaleChangeRendersThatSameEntryAtTheNewPixelSize)
{
    const juce::Image atOne = look.capSpriteFor (20, 1.0f);
    const juce::Image atTwo = look.capSpriteFor (20, 2.0f);

    EXPECT_NE (atTwo, atOne);
    // Side for size 20 is 20 + 2 × ceil (6) = 32 pixels, so 32 at scale 1 and 64 at scale 2.
    EXPECT_EQ (atOne.getWidth(), 32);
    EXPECT_EQ (atTwo.getWidth(), 64);
    EXPECT_EQ (entryHolding (20), 0);
    EXPECT_EQ (entry (0).scale, 2.0f);
    EXPECT_EQ (entry (1).size, 0) << "a size must not take a second entry";
}

TEST_F (CapCache, AccentsWithOneKeyShareACapAndAnotherKeyRendersAgainInPlace)
{
    look.setAccent (juce::Colour (0xFFFF4A2B), 0.2f);
    const juce::Image orange = look.capSpriteFor (24, 1.0f);

    look.setAccent (juce::Colour (0xFFFF4B2C), 0.35f);
    // 0xFFFF4B2C rounds to the same key as 0xFFFF4A2B, so the cached image is returned even though
    // the second argument changed.
    EXPECT_EQ (look.capSpriteFor (24, 1.0f), orange);

    look.setAccent (juce::Colour (0xFFFF7861), 0.2f);
    // 0xFFFF7861 rounds to a different key, so entry 0 is rendered again rather than a new entry
    // being used.
    const juce::Image paler = look.capSpriteFor (24, 1.0f);
    EXPECT_NE (paler, orange);
    EXPECT_EQ (entryHolding (24), 0);
    EXPECT_EQ (entry (0).colour.getARGB(), 0xFFFF8760u);
    EXPECT_EQ (entry (1).size, 0);
}

TEST_F (CapCache, ANewSizeInAFullCacheEvictsTheLeastRecentlyUsed)
{
    for (int i = 0; i < GlassLookAndFeel::capCacheSize; ++i)
        look.capSpriteFor (10 + i, 1.0f);

    for (int i = 0; i < GlassLookAndFeel::capCacheSize; ++i)
        ASSERT_EQ (entryHolding (10 + i), i);

    // Touching size 10 gives it the newest lastUse, which leaves size 11 in entry 1 as the oldest.
    const juce::Image ten = look.capSpriteFor (10, 1.0f);

    look.capSpriteFor (50, 1.0f);
    EXPECT_EQ (entryHolding (50), 1) << "size 11 was used longest ago";
    EXPECT_EQ (entryHolding (11), -1);
    EXPECT_EQ (look.capSpriteFor (10, 1.0f), ten);

    // Entries 0 and 1 now hold sizes 10 and 50, both recent, so size 11 evicts size 12 from entry
    // 2.
    look.capSpriteFor (11, 1.0f);
    EXPECT_EQ (entryHolding (11), 2) << "then size 12";

    for (int size = 13; size < 10 + GlassLookAndFeel::capCacheSize; ++size)
        EXPECT_EQ (entryHolding (size), size - 10);
}

TEST_F (CapCache, SizesBelowEightRenderAtEightButKeepTheirOwnEntry)
{
    const juce::Image tiny = look.capSpriteFor (4, 1.0f);
    const juce::Image eight = look.capSpriteFor (8, 1.0f);

    // A size below 8 renders as 8: side 8 + 2 × ceil (2.4) = 14. Yet size 4 keeps its own entry
    // and its own image, and at scale 2 it is 28 pixels wide.
    EXPECT_EQ (tiny.getWidth(), 14);
    EXPECT_EQ (eight.getWidth(), 14);
    EXPECT_NE (tiny, eight);
    EXPECT_EQ (entryHolding (4), 0);
    EXPECT_EQ (entryHolding (8), 1);
    EXPECT_EQ (look.capSpriteFor (4, 1.0f), tiny);
    EXPECT_EQ (look.capSpriteFor (4, 2.0f).getWidth(), 28);
}

//==============================================================================
TEST (TactileCap, ImageCoversTheCapAndItsShadowAtTheDisplayScale)
{
    struct Case
    {
        int size;
        float scale;
        int pixels;
    };

    // side = s + 2 × ceil (0.3 s) with s at least 8; pixels = ceil (scale × side).
    const Case cases[]{
        {10, 1.0f, 16},
        {20, 1.0f, 32},
        {20, 2.0f, 64},
        {30, 1.0f, 48},
        {33, 1.5f, 80},
        {12, 1.25f, 25},
        {7, 1.0f, 14},
        {0, 1.0f, 14},
    };

    // Example: size 33 at scale 1.5 gives a pad of ceil (9.9) = 10 and a side of 53, so ceil
    // (79.5) = 80 pixels. Size 12 at scale 1.25 gives a side of 20 and 25 pixels.
    for (const auto& c : cases)
    {
        const auto image = glass::renderTactileCap (c.size, juce::Colour (0xFFFF4A2B), c.scale);
        EXPECT_EQ (image.getFormat(), juce::Image::ARGB);
        EXPECT_EQ (image.getWidth(), c.pixels) << "size " << c.size << " at scale " << c.scale;
        EXPECT_EQ (image.getHeight(), c.pixels) << "size " << c.size << " at scale " << c.scale;
    }
}

TEST (TactileCap, IsAPaletteGlassDiscOverASoftShadowWithAnAccentTintedGlint)
{
    // Size 40: pad 12, the cap's centre at (32, 32), radius 20.
    const auto red = glass::renderTactileCap (40, juce::Colour (0xFFFF2020), 1.0f);
    const auto blue = glass::renderTactileCap (40, juce::Colour (0xFF2040FF), 1.0f);
    using kivo4::testing::pixelAt;

    // The body's gradient, halfway down: just short of its second stop.
    const auto top = glass::chipHi.brighter (0.1f);
    const auto middle = glass::chipHi.darker (0.03f);
    // The expected colour lies 0.5 / 0.52 of the way from the top stop to the second stop, which
    // sits at 0.52 of the disc.
    EXPECT_TRUE (kivo4::testing::showsColour (red, {32.5f, 32.5f}, top.interpolatedWith (middle, 0.5f / 0.52f), 3, 0xFF));

    // The corner pixel lies outside both the cap and its shadow, so it must be fully clear.
    EXPECT_TRUE (kivo4::testing::isClear (red, {0.5f, 0.5f}));

    // The shadow is black and sits lower than the cap.
    const auto below = pixelAt (red, {32.5f, 56.5f});
    const auto above = pixelAt (red, {32.5f, 8.5f});
    EXPECT_EQ (kivo4::testing::rgbDistance (below, juce::Colours::black), 0);
    // 24 pixels below the centre the shadow is denser than 24 pixels above, but it still reaches
    // above.
    EXPECT_GT (below.getAlpha(), above.getAlpha());
    EXPECT_GT (above.getAlpha(), 0);

    // Only the glint across the top takes the accent's hue.
    const auto redGlint = pixelAt (red, {32.5f, 13.5f});
    const auto blueGlint = pixelAt (blue, {32.5f, 13.5f});
    EXPECT_GT (redGlint.getRed(), redGlint.getBlue());
    EXPECT_GT (blueGlint.getBlue(), blueGlint.getRed());

    // From row 34, just below the centre, the red and blue caps must match pixel for pixel, so the
    // accent changes nothing beneath the glint.
    for (int y = 34; y < red.getHeight(); ++y)
        for (int x = 0; x < red.getWidth(); ++x)
            ASSERT_EQ (red.getPixelAt (x, y), blue.getPixelAt (x, y)) << "at (" << x << ", " << y << ")";
}
} // namespace

/*
 * Tests that brandFont gives the default sans-serif typeface at the requested height, in a Regular
 * or Bold style, with no scaling, kerning, underline or italic. Both styles must resolve to the
 * same real typeface, and the bold must measure wider. The palette's shared and translucent
 * colours must equal their base colours, either as they are or with a fixed alpha.
 */
#include "toolkit/glass/BrandFont.h"
#include "toolkit/glass/Palette.h"

#include <gtest/gtest.h>

namespace
{
TEST (BrandFont, IsTheDefaultSansSerifAtAPixelHeightInTheNamedStyle)
{
    for (const auto bold : {false, true})
    {
        const auto font = kivo4::brandFont (13.5f, bold);
        const auto* what = bold ? "bold" : "regular";

        EXPECT_EQ (font.getTypefaceName(), juce::Font::getDefaultSansSerifFontName()) << what;
        EXPECT_EQ (font.getTypefaceStyle(), bold ? "Bold" : "Regular") << what;
        EXPECT_FLOAT_EQ (font.getHeight(), 13.5f) << what;
        // Ascent plus descent summing to 13.5 shows the requested height covers the whole line,
        // not just part of it.
        EXPECT_FLOAT_EQ (font.getAscent() + font.getDescent(), 13.5f) << what;
        EXPECT_FLOAT_EQ (font.getHorizontalScale(), 1.0f) << what;
        EXPECT_FLOAT_EQ (font.getExtraKerningFactor(), 0.0f) << what;
        EXPECT_FALSE (font.isUnderlined()) << what;
        EXPECT_FALSE (font.isItalic()) << what;
    }
}

TEST (BrandFont, ResolvesToARealTypefaceWhoseBoldIsHeavier)
{
    const auto regular = kivo4::brandFont (20.0f, false);
    const auto bold = kivo4::brandFont (20.0f, true);

    const auto regularFace = regular.getTypefacePtr();
    const auto boldFace = bold.getTypefacePtr();
    ASSERT_NE (regularFace, nullptr);
    ASSERT_NE (boldFace, nullptr);

    // A name in angle brackets would be the framework's placeholder, not a face on this system.
    EXPECT_FALSE (regularFace->getName().startsWith ("<")) << regularFace->getName();
    // Regular and bold must come from one family, differing only in style.
    EXPECT_EQ (regularFace->getName(), boldFace->getName());
    EXPECT_TRUE (boldFace->getStyle().containsIgnoreCase ("Bold")) << boldFace->getStyle();
    EXPECT_FALSE (regularFace->getStyle().containsIgnoreCase ("Bold")) << regularFace->getStyle();
    // A wider rendering of the same text proves the bold face really is heavier, not merely named
    // Bold.
    EXPECT_GT (bold.getStringWidthFloat ("DRIVE 100 %"), regular.getStringWidthFloat ("DRIVE 100 %"));
}

TEST (Palette, SharedAndTranslucentColoursDeriveFromTheirBases)
{
    using namespace kivo4;

    EXPECT_EQ (glass::textOnLight, glass::glassBg);
    EXPECT_EQ (theme::graph::curve, theme::accentFamily::eq);
    // Each derived colour must equal its base with exactly this alpha byte, so changing a base
    // colour carries through to its derived colours.
    EXPECT_EQ (theme::graph::curveFill, theme::graph::curve.withAlpha ((juce::uint8) 0x47));
    EXPECT_EQ (theme::meter::tick, colours::line.withAlpha ((juce::uint8) 0x73));
    EXPECT_EQ (theme::graph::grid, colours::line.withAlpha ((juce::uint8) 0x2E));
    EXPECT_EQ (theme::graph::gridZero, colours::line.withAlpha ((juce::uint8) 0x57));
    EXPECT_EQ (theme::graph::backdrop, juce::Colours::black.withAlpha ((juce::uint8) 0x2E));
}
} // namespace

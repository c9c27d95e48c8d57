/*
 * Checks the two free painters, the glass chip and the wet pill, and how the glass look uses them
 * for text buttons and combo boxes. The painters are probed at one row inside a shared body
 * rectangle, where the expected colour is the gradient's top and bottom colours blended at that
 * row's position. Button tests run in a fixture that sets a red accent and puts the button in a
 * headless window, so keyboard focus can be given and moved. Colours are judged by tolerance
 * helpers or by how far red exceeds green and blue.
 */
#include "toolkit/glass/GlassLookAndFeel.h"
#include "toolkit/glass/GlassPainters.h"
#include "toolkit/glass/Palette.h"

#include "support/HeadlessWindow.h"
#include "support/ImageProbes.h"

#include <gtest/gtest.h>

namespace
{
using kivo4::glass::GlassLookAndFeel;
using kivo4::testing::render;
namespace glass = kivo4::glass;

// The body spans x 10 to 130 and y 10 to 50 inside a 140 by 60 image, leaving a margin for shadows
// and glow around it.
const juce::Rectangle<float> body (10.0f, 10.0f, 120.0f, 40.0f);
const juce::Colour laser (0xFFFF1E2D);

// Row 34 holds y 34.5, 0.6125 of the way down the body: below every sheen and press shade and
// above the bounce of light, so it shows the body's own gradient.
const juce::Point<float> gradientProbe (70.5f, 34.5f);
// (34.5 - 10) / 40 = 0.6125, the fraction along the vertical gradient that the probe reads.
constexpr float gradientProbePosition = (34.5f - 10.0f) / 40.0f;

TEST (GlassChip, BodyIsAVerticalGradientChosenByItsState)
{
    struct Case
    {
        const char* what;
        bool highlighted;
        bool down;
        juce::Colour top;
        juce::Colour bottom;
    };

    // Both pressed cases expect the same gradient, so highlighting only changes the chip while it
    // is raised.
    const Case cases[]{
        {"raised", false, false, glass::chipHi, glass::chip.darker (0.1f)},
        {"raised and highlighted", true, false, glass::chipHi.brighter (0.07f), glass::chip.darker (0.1f)},
        {"pressed", false, true, glass::chip.darker (0.1f), glass::chip.darker (0.02f)},
        {"pressed and highlighted", true, true, glass::chip.darker (0.1f), glass::chip.darker (0.02f)},
    };

    for (const auto& c : cases)
    {
        const auto image = render (140, 60, [&c] (juce::Graphics& g)
                                   { glass::drawGlassChip (g, body, 8.0f, c.highlighted, c.down); });
        // The expected colour is the top blended 0.6125 of the way towards the bottom, matching
        // the probe row's place in the body.
        EXPECT_TRUE (kivo4::testing::showsColour (image, gradientProbe, c.top.interpolatedWith (c.bottom, gradientProbePosition), 2, 0xFF))
            << c.what;
    }
}

TEST (GlassChip, APressedChipLooksTheSameWhetherHighlightedOrNot)
{
    const auto draw = [] (bool highlighted)
    { return render (140, 60, [=] (juce::Graphics& g)
                     { glass::drawGlassChip (g, body, 8.0f, highlighted, true); }); };

    // Pixel equality covers the whole image, sheens and shadows included, not only the probed row.
    EXPECT_TRUE (kivo4::testing::samePixels (draw (true), draw (false)));
}

TEST (WetPill, IsLitFromAboveInTheSecondColourAndSinksIntoTheFirst)
{
    const juce::Colour first (0xFFFF4A2B), second (0xFFFF7861);

    struct Case
    {
        bool down;
        juce::Colour top;
        juce::Colour bottom;
    };

    // Raised, the pill's top is its second colour brightened; pressed, both ends darken, the
    // bottom more than the top.
    const Case cases[]{
        {false, second.brighter (0.18f), first.darker (0.15f)},
        {true, second.darker (0.08f), first.darker (0.25f)},
    };

    for (const auto& c : cases)
    {
        const auto image = render (140, 60, [&] (juce::Graphics& g)
                                   { glass::drawWetPill (g, body, first, second, 20.0f, c.down); });
        EXPECT_TRUE (kivo4::testing::showsColour (image, gradientProbe, c.top.interpolatedWith (c.bottom, gradientProbePosition), 2, 0xFF))
            << (c.down ? "pressed" : "raised");

        // The outer glow, just left of the body, in the first colour.
        EXPECT_TRUE (kivo4::testing::showsColour (image, {9.0f, 30.5f}, first, 3, 0x20));
    }
}

TEST (GlassPainters, CornerRadiusIsLimitedToHalfTheHeight)
{
    using Painter = std::function<void (juce::Graphics&, float radius)>;

    // Each painter is wrapped to take only the radius, so the same comparison runs for both.
    const std::pair<const char*, Painter> painters[]{
        {"chip", [] (juce::Graphics& g, float radius)
         { glass::drawGlassChip (g, body, radius, true, false); }},
        {"pill", [] (juce::Graphics& g, float radius)
         { glass::drawWetPill (g, body, laser, laser.brighter (0.2f), radius, false); }},
    };

    for (const auto& [name, paint] : painters)
    {
        // A radius of 20 is exactly half the 40-pixel body height, so a radius of 500 must be
        // limited to it and give identical pixels.
        const auto halfHeight = render (140, 60, [&, p = paint] (juce::Graphics& g)
                                        { p (g, 20.0f); });
        const auto huge = render (140, 60, [&, p = paint] (juce::Graphics& g)
                                  { p (g, 500.0f); });
        EXPECT_TRUE (kivo4::testing::samePixels (halfHeight, huge)) << name;
    }
}

TEST (GlassPainters, LeaveTheClipAndTransformAsTheyFoundThem)
{
    const auto image = render (140, 60, [] (juce::Graphics& g)
                               {
                                   // The clip is compared inside the paint callback, on the same
                                   // graphics context the painters used.
                                   const auto clipBefore = g.getClipBounds();
                                   glass::drawGlassChip (g, body, 8.0f, false, true);
                                   glass::drawWetPill (g, body, laser, laser, 8.0f, true);
                                   EXPECT_EQ (g.getClipBounds(), clipBefore);

                                   g.setColour (juce::Colours::white);
                                   // These single-pixel fills land on the image corners only if
                                   // the painters left the transform untouched and the clip
                                   // covering the whole image, so the corner reads below check the
                                   // restored state.
                                   g.fillRect (0, 0, 1, 1);
                                   g.fillRect (139, 59, 1, 1); });

    EXPECT_EQ (image.getPixelAt (0, 0), juce::Colours::white);
    EXPECT_EQ (image.getPixelAt (139, 59), juce::Colours::white);
}

//==============================================================================
struct GlassButton : public ::testing::Test
{
    GlassButton()
    {
        // The button lives in a headless window so the focus tests can move keyboard focus to it.
        look.setAccent (laser, 0.2f);
        button.setLookAndFeel (&look);
        button.setBounds (0, 0, 100, 30);
        window.addAndMakeVisible (button);
    }

    ~GlassButton() override { button.setLookAndFeel (nullptr); }

    juce::Image background (bool highlighted = false)
    {
        // Green is passed as the background colour; a toggled drawing that comes out red shows the
        // look paints its accent and not that colour.
        return render (100, 30, [&] (juce::Graphics& g)
                       { look.drawButtonBackground (g, button, juce::Colours::green, highlighted, false); });
    }

    juce::Image text (bool highlighted = false)
    {
        return render (100, 30, [&] (juce::Graphics& g)
                       { look.drawButtonText (g, button, highlighted, false); });
    }

    // Red well above green and blue: the laser accent showing through.
    static bool isLaserTinted (juce::Colour c)
    {
        // Tinted means at least 0x40 alpha and red above both green and blue by more than 100.
        return c.getAlpha() >= 0x40 && (int) c.getRed() - std::max ((int) c.getGreen(), (int) c.getBlue()) > 100;
    }

    // look is declared before window and button, so it is destroyed after them; the destructor
    // also detaches the button first.
    GlassLookAndFeel look;
    kivo4::testing::HeadlessWindow window;
    juce::TextButton button{"AUTO"};
};

TEST_F (GlassButton, UntoggledTextBrightensWhenHighlighted)
{
    // The untoggled label moves from the mid to the high text colour on hover.
    EXPECT_TRUE (kivo4::testing::inkIs (text (false), glass::textMid));
    EXPECT_TRUE (kivo4::testing::inkIs (text (true), glass::textHi));
}

TEST_F (GlassButton, ToggledTextSitsOnADarkenedAccentCopyOnePixelLower)
{
    button.setToggleState (true, juce::dontSendNotification);
    const auto image = text();
    // Toggled, the text is drawn in textOnLight over a shadow in the accent darkened by 0.55.
    const auto shadow = laser.darker (0.55f);

    // The rows each colour shows in where it shows on its own; along the glyphs' soft edges the
    // two mix.
    juce::Range<int> textRows, shadowRows;
    // Pixels below alpha 0x40 are skipped, and a pixel counts for a colour only within an RGB
    // distance of 4, so blended edge pixels fall into neither range.
    int strongestShadow = 0;

    for (int y = 0; y < image.getHeight(); ++y)
    {
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto c = image.getPixelAt (x, y);

            if (c.getAlpha() < 0x40)
                continue;

            if (kivo4::testing::rgbDistance (c, glass::textOnLight) <= 4)
                textRows = textRows.isEmpty() ? juce::Range<int> (y, y + 1) : textRows.getUnionWith (y);
            else if (kivo4::testing::rgbDistance (c, shadow) <= 4)
            {
                shadowRows = shadowRows.isEmpty() ? juce::Range<int> (y, y + 1) : shadowRows.getUnionWith (y);
                strongestShadow = std::max (strongestShadow, (int) c.getAlpha());
            }
        }
    }

    ASSERT_FALSE (textRows.isEmpty());
    ASSERT_FALSE (shadowRows.isEmpty());
    // The shadow's last row is one below the text's and its first row is lower too, a copy offset
    // one pixel down; its alpha stays at most 0x8C, with one step allowed for rounding.
    EXPECT_EQ (shadowRows.getEnd(), textRows.getEnd() + 1);
    EXPECT_GT (shadowRows.getStart(), textRows.getStart());
    EXPECT_LE (strongestShadow, 0x8C + 1);
}

TEST_F (GlassButton, ToggledBodyIsTheLitPillInTheAccent)
{
    // Below the middle of the body the untoggled chip shows no accent, while the toggled lit pill
    // does.
    EXPECT_FALSE (isLaserTinted (kivo4::testing::pixelAt (background(), {50.5f, 20.5f})));

    button.setToggleState (true, juce::dontSendNotification);
    EXPECT_TRUE (isLaserTinted (kivo4::testing::pixelAt (background(), {50.5f, 20.5f})));
}

TEST_F (GlassButton, FocusRingOnlyWhileTheButtonItselfHasTheFocus)
{
    // The child lets the test move focus to a descendant of the button.
    juce::Component child;
    child.setBounds (10, 5, 20, 20);
    button.addAndMakeVisible (child);

    // The ring's left edge runs down the first column; the chip's own shadow starts further in.
    const juce::Point<float> ringProbe (0.5f, 15.5f);

    // Column 0 is clear without focus, tinted while the button has focus, and clear again once the
    // child takes it, so focus somewhere inside the button is not enough.
    EXPECT_TRUE (kivo4::testing::isClear (background(), ringProbe));

    ASSERT_TRUE (window.focus (button));
    EXPECT_TRUE (isLaserTinted (kivo4::testing::pixelAt (background(), ringProbe)));

    ASSERT_TRUE (window.focus (child));
    EXPECT_TRUE (kivo4::testing::isClear (background(), ringProbe));
}

TEST (GlassComboBox, FocusRingAlsoWhileItsTextIsTyped)
{
    GlassLookAndFeel look;
    look.setAccent (laser, 0.2f);
    kivo4::testing::HeadlessWindow window;
    juce::ComboBox box;
    box.setLookAndFeel (&look);
    box.setEditableText (true);
    box.setBounds (0, 0, 160, 28);
    window.addAndMakeVisible (box);

    // Draws the whole 160 by 28 box, leaving the box's own focus state to decide the ring.
    const auto draw = [&]
    {
        return render (160, 28, [&] (juce::Graphics& g)
                       { look.drawComboBox (g, 160, 28, false, 0, 0, 160, 28, box); });
    };

    // Down the left edge of the body, where the outline crosses the first two columns.
    const auto ringRed = [] (const juce::Image& image)
    {
        // Row 14 is the vertical middle of the 28-pixel box.
        const auto c = image.getPixelAt (0, 14);
        return (int) c.getRed() - std::max ((int) c.getGreen(), (int) c.getBlue());
    };

    // Below 30 means no accent ring; above 100 means the red accent dominates.
    EXPECT_LT (ringRed (draw()), 30);

    ASSERT_TRUE (window.focus (box));
    EXPECT_GT (ringRed (draw()), 100);

    // With editable text the box's first child is the label that takes the typing; the cast and
    // check guard against a different child.
    auto* typedText = dynamic_cast<juce::Label*> (box.getChildComponent (0));
    ASSERT_NE (typedText, nullptr);
    ASSERT_TRUE (window.focus (*typedText));
    // Focus on the typing label, a child of the box, still shows the ring, unlike the button,
    // where a focused child hides it.
    EXPECT_GT (ringRed (draw()), 100);

    box.setLookAndFeel (nullptr);
}
} // namespace

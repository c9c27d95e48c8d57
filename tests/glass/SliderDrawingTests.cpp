/*
 * Checks how the glass look draws rotary and linear sliders. RotaryGeometry recomputes the knob's
 * layout from its side length so tests can probe the track, cap, bead, pointer and ticks at exact
 * points, with angles measured clockwise from straight up over a sweep from 1.2 pi to 2.8 pi. The
 * GlassSlider fixture renders the look's drawing calls straight into images, optionally at a
 * display scale. GlassSliderInWindow places the sliders in a headless window to test hover and
 * focus rings from real snapshots. Colours are judged by how far red leads, by the darkest channel
 * as brightness, or by helper probes.
 */
#include "toolkit/glass/GlassLookAndFeel.h"
#include "toolkit/glass/Palette.h"

#include "support/HeadlessWindow.h"
#include "support/ImageProbes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using kivo4::glass::GlassLookAndFeel;
using kivo4::testing::pixelAt;
using kivo4::testing::render;
namespace glass = kivo4::glass;

constexpr float pi = juce::MathConstants<float>::pi;
constexpr float startAngle = 1.2f * pi;
// The sweep is 1.6 pi, centred on straight up: proportion 0.5 gives 1.2 pi + 0.8 pi = 2 pi, the
// top of the knob.
constexpr float endAngle = 2.8f * pi;

/** Where a rotary slider of a square size drawn at the origin puts its parts. */
struct RotaryGeometry
{
    // For a side of 200 the diameter is 188, the track radius 94 - 4.5 = 89.5 and the cap radius
    // 0.66 * 89.5 = 59.07, all around the centre (100, 100).
    explicit RotaryGeometry (int side) :
        diameter ((float) side - 12.0f),
        trackRadius (diameter / 2.0f - 4.5f),
        capRadius (0.66f * trackRadius),
        centre ((float) side / 2.0f, (float) side / 2.0f)
    {
    }

    juce::Point<float> at (float radius, float angle) const
    {
        // Sine for x and minus cosine for y put angle 0 straight up and turn clockwise in screen
        // coordinates, where y grows downward.
        return {centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle)};
    }

    // Linear in proportion: 0 gives the start angle and 1 the end angle.
    float angleOf (float proportion) const { return startAngle + proportion * (endAngle - startAngle); }

    float diameter, trackRadius, capRadius;
    juce::Point<float> centre;
};

bool isAccentTinted (juce::Colour c)
{
    // Red must lead both green and blue by more than 80; alpha is not considered.
    return (int) c.getRed() - std::max ((int) c.getGreen(), (int) c.getBlue()) > 80;
}

int brightness (juce::Colour c)
{
    // The darkest channel stands for brightness, so only near-white pixels score high and a
    // saturated red scores low.
    return std::min ({(int) c.getRed(), (int) c.getGreen(), (int) c.getBlue()});
}

struct GlassSlider : public ::testing::Test
{
    GlassSlider()
    {
        rotary.setLookAndFeel (&look);
        linear.setLookAndFeel (&look);
    }

    ~GlassSlider() override
    {
        rotary.setLookAndFeel (nullptr);
        linear.setLookAndFeel (nullptr);
    }

    // The scale goes to render so the knob is drawn as on a denser display.
    juce::Image drawRotary (int side, float proportion, float scale = 1.0f)
    {
        return render (
            side, side, [&] (juce::Graphics& g)
            { look.drawRotarySlider (g, 0, 0, side, side, proportion, startAngle, endAngle, rotary); },
            scale);
    }

    juce::Image drawLinear (int width, int height, float position, juce::Slider::SliderStyle style)
    {
        return render (width, height, [&] (juce::Graphics& g)
                       { look.drawLinearSlider (g, 0, 0, width, height, position, 0.0f, 0.0f, style, linear); });
    }

    GlassLookAndFeel look;
    juce::Slider rotary{juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox};
    juce::Slider linear{juce::Slider::LinearHorizontal, juce::Slider::NoTextBox};
};

//==============================================================================
TEST_F (GlassSlider, ValueArcStartsJustAboveFourThousandths)
{
    // At side 400 the track radius is 400 / 2 - 6 - 4.5 = 189.5.
    const RotaryGeometry knob (400);
    // The tangent at angle a is (cos a, sin a), the derivative of at() divided by the radius, so
    // subtracting it times 3.5 steps 3.5 pixels back from where the arc begins.
    const auto start = knob.at (knob.trackRadius, startAngle);
    // Behind the start of the track, along its tangent: only the round end of the arc's glow
    // reaches here, never the bead nor the track itself.
    const auto behindStart = start - juce::Point<float> (std::cos (startAngle), std::sin (startAngle)) * 3.5f;

    struct Case
    {
        float proportion;
        bool arc;
    };

    // The cut-off lies between 0.004 and 0.0041: at or below it no arc glow reaches the probe,
    // above it a red glow of alpha at least 0x25 does.
    for (const auto& c : {Case{0.003f, false}, Case{0.004f, false}, Case{0.0041f, true},
                          Case{0.005f, true}, Case{0.5f, true}})
    {
        const auto glow = pixelAt (drawRotary (400, c.proportion), behindStart);

        if (c.arc)
            EXPECT_TRUE (glow.getAlpha() >= 0x25 && isAccentTinted (glow)) << c.proportion << ": " << glow.toDisplayString (true);
        else
            EXPECT_LE ((int) glow.getAlpha(), 0x0C) << c.proportion << ": " << glow.toDisplayString (true);
    }
}

TEST_F (GlassSlider, PointerAndBeadShowAtEveryValue)
{
    const RotaryGeometry knob (200);

    // At 0 and 0.004 no arc is drawn, yet the bead and pointer must still appear.
    for (const auto proportion : {0.0f, 0.004f, 0.5f, 1.0f})
    {
        const auto image = drawRotary (200, proportion);
        const auto angle = knob.angleOf (proportion);

        EXPECT_TRUE (kivo4::testing::showsColour (image, knob.at (knob.trackRadius, angle), look.getAccent2(), 3, 0xF0))
            << "bead at " << proportion;

        // The pointer is sampled on a circle at 0.66 of the cap radius; 0.3 radians further
        // clockwise on that circle the cap itself must stay dark.
        const auto onPointer = pixelAt (image, knob.at (0.66f * knob.capRadius, angle));
        const auto besidePointer = pixelAt (image, knob.at (0.66f * knob.capRadius, angle + 0.3f));
        EXPECT_GT (brightness (onPointer), 200) << "pointer at " << proportion;
        EXPECT_LT (brightness (besidePointer), 100) << "cap beside the pointer at " << proportion;
    }
}

TEST_F (GlassSlider, ValueArcRunsFromTheFirstAccentToTheSecond)
{
    const RotaryGeometry knob (200);
    // At full value the arc covers the whole sweep, straight up included.
    const auto image = drawRotary (200, 1.0f);

    // Straight up the arc is three quarters of the way along the gradient's diagonal.
    const auto top = knob.at (knob.trackRadius, 0.0f);
    EXPECT_TRUE (kivo4::testing::showsColour (image, top, look.getAccent().interpolatedWith (look.getAccent2(), 0.75f), 4, 0xF0));

    // The unfilled track beyond the value keeps the hairline colour.
    const auto beyond = drawRotary (200, 0.25f);
    EXPECT_TRUE (kivo4::testing::showsColour (beyond, top, glass::line, 4, 0x60));
}

TEST_F (GlassSlider, TicksOnlyWhenTheGapBetweenTrackAndCapAllowsThem)
{
    struct Case
    {
        int side;
        bool ticks;
    };

    // tr - cr = 0.34 tr: 10.37 at side 82, 10.71 at side 84.
    for (const auto& c : {Case{82, false}, Case{84, true}, Case{200, true}})
    {
        // At side 82 the track radius is 30.5 and the gap 0.34 * 30.5 = 10.37, with no ticks; at
        // 84 the radius is 31.5 and the gap of 10.71 admits them.
        const RotaryGeometry knob (c.side);
        const auto image = drawRotary (c.side, 0.0f);

        // The middle tick points straight up; look between the cap and the track for it.
        int brightest = 0;

        // Samples 3 to 5 pixels outside the cap straight up, at three offsets half a pixel apart,
        // and keeps the strongest green channel found.
        for (auto radius = knob.capRadius + 3.0f; radius <= knob.capRadius + 5.0f; radius += 0.5f)
            for (const auto dx : {-0.5f, 0.0f, 0.5f})
                brightest = std::max (brightest, (int) pixelAt (image, knob.at (radius, 0.0f) + juce::Point<float> (dx, 0.0f)).getGreen());

        if (c.ticks)
            EXPECT_GE (brightest, 40) << "side " << c.side;
        else
            EXPECT_LE (brightest, 12) << "side " << c.side;
    }
}

TEST_F (GlassSlider, CapIsDrawnAtItsLogicalSizeOnADenseDisplay)
{
    // Counts opaque pixels running leftward from the image centre along the middle row, measuring
    // how far the opaque cap reaches from the centre.
    const auto opaqueRun = [] (const juce::Image& image)
    {
        const auto y = image.getHeight() / 2;
        int x = image.getWidth() / 2;

        while (x > 0 && image.getPixelAt (x - 1, y).getAlpha() == 0xFF)
            --x;

        return image.getWidth() / 2 - x;
    };

    const auto single = opaqueRun (drawRotary (120, 0.0f, 1.0f));
    // Width of the cap sprite cached at scale 1, read before the dense draw changes that entry.
    const auto singleCapWidth = look.getCapSprites()[0].image.getWidth();
    const auto dense = drawRotary (120, 0.0f, 2.0f);

    // At scale 2 the run doubles to within 3 pixels, so the cap keeps its logical size instead of
    // its scale-1 pixel size.
    EXPECT_NEAR (opaqueRun (dense), 2 * single, 3);
    EXPECT_GT (single, 20);

    // The same size at the new scale took the same entry.
    const auto& entry = look.getCapSprites()[0];
    EXPECT_EQ (entry.scale, 2.0f);
    EXPECT_EQ (entry.image.getWidth(), 2 * singleCapWidth);
    EXPECT_EQ (look.getCapSprites()[1].size, 0);
}

//==============================================================================
TEST_F (GlassSlider, LinearFillRunsFromTheStartToTheThumb)
{
    struct Case
    {
        const char* what;
        juce::Slider::SliderStyle style;
        int width, height;
        juce::Point<float> filled, empty;
    };

    // The thumb sits at 100 along a track from 4 to 196; horizontal fills grow from the left,
    // vertical ones from the bottom.
    const Case cases[]{
        {"horizontal", juce::Slider::LinearHorizontal, 200, 30, {30.5f, 15.5f}, {170.5f, 15.5f}},
        {"vertical", juce::Slider::LinearVertical, 30, 200, {15.5f, 170.5f}, {15.5f, 30.5f}},
    };

    for (const auto& c : cases)
    {
        // Position 100 is a pixel coordinate along the track from 4 to 196, not a proportion.
        const auto image = drawLinear (c.width, c.height, 100.0f, c.style);
        const auto filled = pixelAt (image, c.filled);

        // The filled side must be opaque and red-led; the empty side shows the meter track colour.
        EXPECT_TRUE (filled.getAlpha() == 0xFF && isAccentTinted (filled)) << c.what << ": " << filled.toDisplayString (true);
        EXPECT_TRUE (kivo4::testing::showsColour (image, c.empty, glass::meterTrack, 1, 0xFF)) << c.what;
    }
}

TEST_F (GlassSlider, LinearThumbMarkCrossesTheDirectionOfTravel)
{
    struct Case
    {
        const char* what;
        juce::Slider::SliderStyle style;
        int width, height;
        juce::Point<float> thumb, along, across;
    };

    // A 20-pixel cap centred on the thumb; its mark is 8.4 long.
    const Case cases[]{
        {"horizontal", juce::Slider::LinearHorizontal, 200, 30, {100.0f, 15.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}},
        {"vertical", juce::Slider::LinearVertical, 30, 200, {15.0f, 100.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}},
    };

    for (const auto& c : cases)
    {
        const auto image = drawLinear (c.width, c.height, 100.0f, c.style);

        for (const auto side : {-1.0f, 1.0f})
        {
            // 3 pixels across the travel lies within the mark's 4.2-pixel half length and is
            // bright; 4 pixels along the travel lies off the mark's width, on the darker cap.
            EXPECT_GT (brightness (pixelAt (image, c.thumb + c.across * (3.0f * side) - c.along * 0.5f)), 180) << c.what;
            EXPECT_LT (brightness (pixelAt (image, c.thumb + c.along * (4.0f * side) - c.across * 0.5f)), 100) << c.what;
        }
    }
}

TEST_F (GlassSlider, LinearThumbCapIsOpaqueAtEveryPosition)
{
    // The track runs from 4 to 196; vertical travel starts at the bottom. At the start there is
    // no fill, and the cap once took the faint alpha of the groove's lip drawn before it.
    struct Case
    {
        const char* what;
        juce::Slider::SliderStyle style;
        int width, height;
        float position;
        juce::Point<float> thumb, inward;
    };

    // Start and end put the thumb at the track ends, 4 and 196; vertical travel starts at the
    // bottom, so there position 196 is the start.
    const Case cases[]{
        {"horizontal start", juce::Slider::LinearHorizontal, 200, 30, 4.0f, {4.0f, 15.0f}, {1.0f, 0.0f}},
        {"horizontal middle", juce::Slider::LinearHorizontal, 200, 30, 100.0f, {100.0f, 15.0f}, {-1.0f, 0.0f}},
        {"horizontal end", juce::Slider::LinearHorizontal, 200, 30, 196.0f, {196.0f, 15.0f}, {-1.0f, 0.0f}},
        {"vertical start", juce::Slider::LinearVertical, 30, 200, 196.0f, {15.0f, 196.0f}, {0.0f, -1.0f}},
        {"vertical middle", juce::Slider::LinearVertical, 30, 200, 100.0f, {15.0f, 100.0f}, {0.0f, 1.0f}},
        {"vertical end", juce::Slider::LinearVertical, 30, 200, 4.0f, {15.0f, 4.0f}, {0.0f, 1.0f}},
    };

    for (const auto& c : cases)
    {
        const auto image = drawLinear (c.width, c.height, c.position, c.style);

        // Inside the 20-pixel cap, clear of the opaque track below it and of the mark.
        const auto across = juce::Point<float> (c.inward.y, c.inward.x);

        // across swaps the inward components to give the perpendicular; each probe is 2 pixels
        // inward and 6 to one side, sqrt(4 + 36) ≈ 6.3 from the thumb, inside the cap's radius of
        // 10.
        for (const auto side : {-6.0f, 6.0f})
            EXPECT_EQ (pixelAt (image, c.thumb + c.inward * 2.0f + across * side).getAlpha(), 0xFF) << c.what << ", side " << side;
    }
}

TEST_F (GlassSlider, OtherLinearStylesAreTheFrameworksOwn)
{
    juce::LookAndFeel_V4 framework;

    // Bar, two-value and three-value styles must come out exactly as LookAndFeel_V4 draws them.
    for (const auto style : {juce::Slider::LinearBar, juce::Slider::LinearBarVertical,
                             juce::Slider::TwoValueHorizontal, juce::Slider::ThreeValueVertical})
    {
        linear.setSliderStyle (style);
        const auto draw = [&] (juce::LookAndFeel& lf)
        {
            return render (60, 60, [&] (juce::Graphics& g)
                           { lf.drawLinearSlider (g, 0, 0, 60, 60, 30.0f, 15.0f, 45.0f, style, linear); });
        };

        const auto glassImage = draw (look);
        EXPECT_TRUE (kivo4::testing::samePixels (glassImage, draw (framework))) << "style " << (int) style;
        // The ink count rules out a pass where both images are blank.
        EXPECT_GT (kivo4::testing::inkedPixelCount (glassImage), 0) << "style " << (int) style;
    }
}

//==============================================================================
struct GlassSliderInWindow : public GlassSlider
{
    GlassSliderInWindow()
    {
        rotary.setBounds (20, 20, 120, 120);
        linear.setBounds (20, 160, 200, 30);
        // Range 0 to 10 with value 5 puts the linear thumb mid-track in the window snapshots.
        linear.setRange (0.0, 10.0);
        linear.setValue (5.0);
        window.addAndMakeVisible (rotary);
        window.addAndMakeVisible (linear);
    }

    // Moves the hover off the sliders when each test ends.
    ~GlassSliderInWindow() override { window.hoverNothing(); }

    kivo4::testing::HeadlessWindow window{{0, 0, 300, 220}};
};

TEST_F (GlassSliderInWindow, RotaryRingShowsFaintlyOnHoverAndStronglyWithFocus)
{
    // The ring circles the knob one pixel outside its square: left of the centre at x = 5.
    const auto ringAlpha = [this]
    {
        // A snapshot shows the component as the window paints it, so hover and focus apply; row 60
        // is the middle of the 120-pixel slider, and columns 3 to 6 straddle the ring at x 5.
        const auto image = kivo4::testing::HeadlessWindow::snapshot (rotary);
        int strongest = 0;

        for (int x = 3; x <= 6; ++x)
            strongest = std::max (strongest, (int) image.getPixelAt (x, 60).getAlpha());

        return strongest;
    };

    const auto none = ringAlpha();
    window.hover (rotary);
    const auto hovered = ringAlpha();
    // Focus is given while the pointer still hovers, so the focused value is measured with both
    // states set.
    ASSERT_TRUE (window.focus (rotary));
    const auto focused = ringAlpha();

    EXPECT_EQ (none, 0);
    EXPECT_GT (hovered, 0x10);
    EXPECT_LE (hovered, 0x40);
    EXPECT_GT (focused, 0x60);
}

TEST_F (GlassSliderInWindow, LinearSliderRingsOnlyForFocus)
{
    const auto plain = kivo4::testing::HeadlessWindow::snapshot (linear);

    window.hover (linear);
    // Hover leaves the linear slider's snapshot pixel-identical, so it has no hover ring.
    EXPECT_TRUE (kivo4::testing::samePixels (kivo4::testing::HeadlessWindow::snapshot (linear), plain));

    // The framework insets a linear slider's drawing area by its thumb radius, 12 here; the
    // ring's left side runs one pixel inside that.
    const juce::Point<float> ringProbe (13.5f, 15.5f);
    ASSERT_TRUE (window.focus (linear));
    const auto focused = kivo4::testing::HeadlessWindow::snapshot (linear);
    // Clear before focus; once focused the ring shows textHi there rather than the accent.
    EXPECT_TRUE (kivo4::testing::isClear (plain, ringProbe));
    EXPECT_TRUE (kivo4::testing::showsColour (focused, ringProbe, glass::textHi, 4, 0x40));
}
} // namespace

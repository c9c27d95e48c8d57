/*
 * Checks frame choice against tables of inputs and the resource each should show. The chosen image
 * is compared pixel for pixel with the one decoded from the embedded index. It then checks that a
 * coal ring paints exactly its frame at the shared placement and takes no clicks of its own.
 */
#include "editor/CoalRing.h"
#include "editor/FilmStrips.h"
#include "support/WidgetRig.h"

// Which frame a knob proportion or a glow level shows: the nearest, kept inside the strip.

namespace
{
struct Choice
{
    bool hero;
    float proportion;
    const char* expected;
};

// Hero frames run 000 to 090 and small ones 000 to 060, so a proportion maps to proportion times
// the last index, rounded to the nearest frame. Proportions below 0 or above 1 land on the end
// frames.
const Choice knobChoices[]{
    {true, 0.0f, "knob_hero_000_png"},
    {true, 0.5f, "knob_hero_045_png"},
    {true, 1.0f, "knob_hero_090_png"},
    {true, 0.4956f, "knob_hero_045_png"}, // 44.6: the nearest frame, not the one below
    {true, -0.3f, "knob_hero_000_png"},
    {true, 1.7f, "knob_hero_090_png"},
    {false, 0.0f, "knob_small_000_png"},
    {false, 0.5f, "knob_small_030_png"},
    {false, 1.0f, "knob_small_060_png"},
    {false, 0.991f, "knob_small_059_png"}, // 59.46
};

struct Glow
{
    float level;
    const char* expected;
};

// The level is scaled onto frames 000 to 020 and rounded; the pair 0.52 and 0.53 pins that
// rounding down on either side of the half, and levels outside 0 to 1 show the end frames.
const Glow glowChoices[]{
    {0.0f, "coal_000_png"},
    {0.5f, "coal_010_png"},
    {1.0f, "coal_020_png"},
    {0.52f, "coal_010_png"}, // 10.4
    {0.53f, "coal_011_png"}, // 10.6
    {-1.0f, "coal_000_png"},
    {3.0f, "coal_020_png"},
};
} // namespace

TEST (FrameChoice, KnobProportionsShowTheNearestFrameOfTheirStrip)
{
    for (const auto& c : knobChoices)
    {
        SCOPED_TRACE (juce::String (c.proportion) + (c.hero ? " on the large knob" : " on a small knob"));
        // Tolerance 0: the chosen frame must be the very resource decoded, not a resampled copy.
        EXPECT_TRUE (fyrel::test::looksTheSame (fyrel::hw::assets::knobFrame (c.hero, c.proportion),
                                                fyrel::test::decodeResource (c.expected), 0))
            << "expected " << c.expected;
    }
}

TEST (FrameChoice, GlowLevelsShowTheNearestCoalFrame)
{
    for (const auto& c : glowChoices)
    {
        SCOPED_TRACE (c.level);
        EXPECT_TRUE (fyrel::test::looksTheSame (fyrel::hw::assets::coalFrame (c.level),
                                                fyrel::test::decodeResource (c.expected), 0))
            << "expected " << c.expected;
    }
}

TEST (FrameChoice, CoalRingShowsExactlyItsFrameCentredOnTheKnob)
{
    fyrel::ui::CoalRing ring;
    ring.setBounds (0, 0, 258, 258);

    for (const auto frame : {0, 7, 20})
    {
        SCOPED_TRACE (frame);
        ring.frame = frame;
        // For frame 7 this names coal_007_png.
        const auto name = "coal_" + juce::String (frame).paddedLeft ('0', 3) + "_png";
        juce::Image painted (juce::Image::ARGB, 258, 258, true);
        {
            juce::Graphics g (painted);
            ring.paintEntireComponent (g, true);
        }

        // The default tolerance applies here, since both sides are resampled onto the 258-pixel
        // ring.
        EXPECT_TRUE (fyrel::test::looksTheSame (painted, fyrel::test::stripAsPlaced (fyrel::test::decodeResource (name.toRawUTF8()), 258, 258)));
    }
}

TEST (FrameChoice, CoalRingLetsClicksThroughToTheKnobAboveAndThePlateBelow)
{
    juce::Component plate;
    fyrel::ui::CoalRing ring;
    plate.setBounds (0, 0, 300, 300);
    plate.setVisible (true);
    plate.addAndMakeVisible (ring);
    ring.setBounds (20, 20, 258, 258);

    // The point lies well inside the ring's bounds, yet the hit lands on the plate, so the ring
    // takes no mouse clicks there.
    EXPECT_EQ (plate.getComponentAt (149, 149), &plate);
}

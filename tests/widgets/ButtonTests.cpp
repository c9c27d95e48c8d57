/*
 * Paints the front-panel buttons offscreen and probes chosen pixels. FyrelButton is matched
 * against its decoded face for each style and toggle state, and its highlight, focus ring and
 * disabled veils are checked as colours over that face. MenuDots and ConsoleButton are stepped
 * through tables of states with the expected dot, ring, body and outline colours. Tests that need
 * focus or a disabled state place the widget in a HeadlessWindow and change the window or its
 * focus.
 */
#include "../glass/support/HeadlessWindow.h"
#include "../glass/support/ImageProbes.h"
#include "editor/ConsoleButton.h"
#include "editor/FyrelButton.h"
#include "editor/MenuDots.h"
#include "editor/Theme.h"
#include "support/WidgetRig.h"

// The front panel's buttons: the face each state of AUTO and POWER shows, and the veils, rings,
// dots and bodies the buttons paint for their states.

namespace
{
/** What a button paints for a highlighted and a pressed state, as Button::paint asks it. */
template <typename ButtonType>
juce::Image paintedAs (ButtonType& button, bool highlighted, bool down)
{
    // A cleared ARGB image, so whatever the button leaves unpainted reads as transparent.
    juce::Image image (juce::Image::ARGB, button.getWidth(), button.getHeight(), true);
    juce::Graphics g (image);
    // paintButton is called directly with the given flags, so highlight and press are tested
    // without mouse events; focus and enabled come from the component's own state.
    button.paintButton (g, highlighted, down);
    return image;
}

juce::Point<float> centreOf (const juce::Component& c)
{
    return c.getLocalBounds().getCentre().toFloat();
}
} // namespace

TEST (FyrelButton, ShowsTheFaceOfItsStyleToggleAndPress)
{
    struct Case
    {
        const char* name;
        bool litStyle, on, down;
        const char* face;
    };

    // AUTO (litStyle) shows the lit face when on and the up face when off; POWER shows up when on
    // and down when off; pressing shows the down face in both styles.
    const Case cases[]{
        {"AUTO on", true, true, false, "button_lit_png"},
        {"AUTO off", true, false, false, "button_up_png"},
        {"AUTO pressed", true, true, true, "button_down_png"},
        {"POWER on", false, true, false, "button_up_png"},
        {"POWER off", false, false, false, "button_down_png"},
        {"POWER pressed while on", false, true, true, "button_down_png"},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        fyrel::ui::FyrelButton button;
        button.litStyle = c.litStyle;
        button.setToggleState (c.on, juce::dontSendNotification);
        button.setBounds (0, 0, 34, 34);

        EXPECT_TRUE (fyrel::test::looksTheSame (paintedAs (button, false, c.down), fyrel::test::faceAsPlaced (fyrel::test::decodeResource (c.face), 34, 34)));
    }
}

TEST (FyrelButton, HighlightFocusAndDisabledStatesPaintOverTheFace)
{
    kivo4::testing::HeadlessWindow window;
    fyrel::ui::FyrelButton button;
    window.addAndMakeVisible (button);
    button.setBounds (10, 10, 56, 56);
    const auto centre = centreOf (button);
    const auto plain = paintedAs (button, false, false);
    const auto plainCentre = kivo4::testing::pixelAt (plain, centre);

    EXPECT_TRUE (kivo4::testing::showsColour (paintedAs (button, true, false), centre, fyrel::test::blended (plainCentre, juce::Colours::white.withAlpha ((juce::uint8) 0x0A)), 1));
    // A tolerance of 0 means highlighted and pressed must paint exactly as pressed alone.
    EXPECT_TRUE (fyrel::test::looksTheSame (paintedAs (button, true, true), paintedAs (button, false, true), 0)) << "no highlight while pressed";

    ASSERT_TRUE (window.focus (button));
    // 0.7 pixels below the top edge, at the horizontal centre of the 56-wide button, falls on the
    // focus ring.
    const juce::Point<float> onRing (28.0f, 0.7f);
    EXPECT_TRUE (kivo4::testing::showsColour (paintedAs (button, false, false), onRing, fyrel::hw::theme::silk, 4, 0xC0));
    // Uses the image painted before focus was given, so the ring above comes from focus and not
    // from the face.
    EXPECT_TRUE (kivo4::testing::isClear (plain, onRing)) << "the face leaves the ring's place clear";

    // Disabling the parent window disables the button, whose disabled paint must be the plain
    // centre blended with the plate colour at alpha 0x99.
    window.setEnabled (false);
    EXPECT_TRUE (kivo4::testing::showsColour (paintedAs (button, false, false), centre, fyrel::test::blended (plainCentre, fyrel::hw::theme::plate.withAlpha ((juce::uint8) 0x99)), 1));
}

TEST (MenuDots, ThreeDotsWhoseStrengthFollowsTheStateAndARingWhilePressedOrFocused)
{
    kivo4::testing::HeadlessWindow window;
    fyrel::ui::MenuDots dots ("options");
    window.addAndMakeVisible (dots);
    dots.setBounds (10, 10, 40, 40);

    // r = 0.075 × 40 = 3: dots of diameter 6 at x = 20 - 10.2, 20 and 20 + 10.2.
    const juce::Point<float> dotCentres[]{{9.8f, 20.0f}, {20.0f, 20.0f}, {30.2f, 20.0f}};
    // Midway between the first two dots, which must stay transparent in every state.
    const juce::Point<float> betweenDots (15.0f, 20.0f);
    const juce::Point<float> onRing (20.0f, 0.7f);

    struct Case
    {
        const char* name;
        bool highlighted, down, focused, enabled;
        int dotAlpha;
        int ringAlpha; // 0: no ring
    };

    const Case cases[]{
        {"resting", false, false, false, true, 0xB8, 0},
        {"highlighted", true, false, false, true, 0xF2, 0},
        {"pressed", true, true, false, true, 0xF2, 0x40},
        {"focused", false, false, true, true, 0xB8, 0xB2},
        {"disabled", false, false, false, false, 0x4C, 0},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The same window and dots serve every case, so enabled and focus are set each time rather
        // than carried over from the case before.
        window.setEnabled (c.enabled);

        if (c.focused)
            ASSERT_TRUE (window.focus (dots));
        else
            dots.giveAwayKeyboardFocus();

        const auto image = paintedAs (dots, c.highlighted, c.down);

        for (const auto& dot : dotCentres)
        {
            EXPECT_TRUE (kivo4::testing::showsColour (image, dot, fyrel::hw::theme::silk, 2, 1)) << dot.toString();
            // The colour is silk in every state; only the alpha at each dot's centre follows the
            // case, within 2.
            EXPECT_NEAR (kivo4::testing::pixelAt (image, dot).getAlpha(), c.dotAlpha, 2) << dot.toString();
        }

        EXPECT_TRUE (kivo4::testing::isClear (image, betweenDots));
        // A tolerance of 0x18 allows for anti-aliasing; a case with ringAlpha 0 requires the
        // ring's spot to stay nearly clear.
        EXPECT_NEAR (kivo4::testing::pixelAt (image, onRing).getAlpha(), c.ringAlpha, 0x18);
    }
}

TEST (ConsoleButton, BodyAndOutlineFollowThePressHighlightAndFocus)
{
    kivo4::testing::HeadlessWindow window;
    fyrel::ui::ConsoleButton button ("Default");
    window.addAndMakeVisible (button);
    button.setBounds (10, 10, 120, 30);

    const juce::Point<float> bodyCorner (4.0f, 4.0f); // inside the body, clear of the text
    // 0.6 pixels below the top edge, at the middle of the 120-wide button, lies on the outline.
    const juce::Point<float> onOutline (60.0f, 0.6f);

    struct Case
    {
        const char* name;
        bool highlighted, down, focused;
        juce::Colour body, outline;
    };

    // Highlight and press each change only the body colour; focus changes only the outline, to
    // silk.
    const Case cases[]{
        {"resting", false, false, false, juce::Colour (0xFF17191D), juce::Colour (0xFF46484B)},
        {"highlighted", true, false, false, juce::Colour (0xFF25282C), juce::Colour (0xFF46484B)},
        {"pressed", true, true, false, juce::Colour (0xFF080A0D), juce::Colour (0xFF46484B)},
        {"focused", false, false, true, juce::Colour (0xFF17191D), fyrel::hw::theme::silk},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        if (c.focused)
            ASSERT_TRUE (window.focus (button));
        else
            button.giveAwayKeyboardFocus();

        const auto image = paintedAs (button, c.highlighted, c.down);
        EXPECT_TRUE (kivo4::testing::showsColour (image, bodyCorner, c.body, 1, 0xFF));
        EXPECT_TRUE (kivo4::testing::showsColour (image, onOutline, c.outline, 6, 0x40));
    }
}

TEST (ConsoleButton, ItsTextIsSilkAndFadesWhenDisabled)
{
    kivo4::testing::HeadlessWindow window;
    fyrel::ui::ConsoleButton button ("Default");
    window.addAndMakeVisible (button);
    button.setBounds (10, 10, 120, 30);

    const auto brightestTextAlpha = [&button]
    {
        // Text pixels are those lighter than the dark body; their colour over the body tells the
        // text's own alpha.
        const auto image = paintedAs (button, false, false);
        float strongest = 0.0f;

        // Scans the middle of the 120 by 30 button, x from 20 to 99 and y from 8 to 21, and keeps
        // the brightest pixel.
        for (int y = 8; y < 22; ++y)
            for (int x = 20; x < 100; ++x)
                strongest = std::max (strongest, image.getPixelAt (x, y).getBrightness());

        return strongest;
    };

    const auto enabled = brightestTextAlpha();
    window.setEnabled (false);
    const auto disabled = brightestTextAlpha();

    // Enabled text must be near full brightness; disabled text must stay visible but clearly
    // faded, between 0.25 and 0.55.
    EXPECT_GT (enabled, 0.8f);
    EXPECT_LT (disabled, 0.55f);
    EXPECT_GT (disabled, 0.25f);
}

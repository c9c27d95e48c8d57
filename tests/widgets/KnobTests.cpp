/*
 * Drives a hero knob attached to the processor's drive parameter, with mouse events sent through a
 * headless window's peer, and reads the parameter's host gestures from a GestureLog. Each mouse
 * test counts begins and ends after a press, drag, interruption or wheel turn, and checks the
 * value the knob keeps. The paint tests compare a knob's snapshot with its strip frame placed by
 * stripAsPlaced. They also probe single pixels for the hover veil, focus ring and disabled veil,
 * each blended over the plain paint.
 */
#include "../glass/support/HeadlessWindow.h"
#include "../glass/support/ImageProbes.h"
#include "editor/FyrelKnob.h"
#include "editor/Theme.h"
#include "plugin/PluginProcessor.h"
#include "support/MessageLoop.h"
#include "support/WidgetRig.h"

#include <functional>

// The knob: what it paints for a value and a state, and how its mouse handling keeps every host
// gesture of the parameter it is attached to closed.

namespace
{
/** A Drive knob as the window has it: on a window, wanting the focus, attached to the real
    parameter, with every host gesture of that parameter counted. */
struct KnobRig
{
    FyrelAudioProcessor processor;
    kivo4::testing::HeadlessWindow window{{0, 0, 420, 320}};
    fyrel::ui::FyrelKnob knob{true};
    juce::Component elsewhere;
    // Declared after the processor and the knob, so it is built after both and destroyed before
    // either.
    juce::AudioProcessorValueTreeState::SliderAttachment attachment{processor.parameters, "drive", knob};
    // Destroyed before the processor, so it removes its listener from a parameter that still
    // exists.
    fyrel::test::GestureLog gestures{*processor.parameters.getParameter ("drive")};
    fyrel::test::Pointer pointer{window};

    KnobRig()
    {
        window.addAndMakeVisible (knob);
        window.addAndMakeVisible (elsewhere);
        knob.setBounds (20, 20, 258, 258);
        elsewhere.setBounds (300, 20, 50, 50);
        // Both take the focus, so a press can hand it to the knob and another control can take it
        // away again.
        knob.setWantsKeyboardFocus (true);
        elsewhere.setWantsKeyboardFocus (true);
    }

    // In the knob's own coordinates: (129, 129) for its 258-pixel bounds.
    juce::Point<float> centre() const { return knob.getLocalBounds().getCentre().toFloat(); }

    /** A plain left press on the knob, dragged upwards. */
    void startDrag()
    {
        pointer.press (knob, centre(), juce::ModifierKeys::leftButtonModifier);
        pointer.dragTo (knob, centre() - juce::Point<float> (0.0f, 40.0f));
    }
};

juce::Image paintOf (juce::Component& component)
{
    return kivo4::testing::HeadlessWindow::snapshot (component);
}

const juce::ModifierKeys plainLeft{juce::ModifierKeys::leftButtonModifier};
} // namespace

TEST (KnobMouse, APlainLeftDragIsOneHostGesture)
{
    KnobRig rig;
    rig.startDrag();
    EXPECT_EQ (rig.gestures.begins, 1);
    EXPECT_EQ (rig.gestures.ends, 0);
    EXPECT_GT (rig.knob.getValue(), 20.0) << "dragging up turns the knob up";

    rig.pointer.release (rig.knob, rig.centre());
    EXPECT_EQ (rig.gestures.begins, 1);
    EXPECT_EQ (rig.gestures.ends, 1);
}

TEST (KnobMouse, ContextClicksAndDisabledKnobsOpenNoGesture)
{
    struct Case
    {
        const char* name;
        juce::ModifierKeys mods;
        bool disableWindow;
    };

    const Case cases[]
    {
        {"right button", juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier), false},
            {"left and right buttons", juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::rightButtonModifier), false},
#if JUCE_MAC
            {"Control-click", juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier), false},
#endif
            {"plain left press in a disabled window", plainLeft, true},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        KnobRig rig;
        // Setting the value from code opens no gesture, as the zero counts below require.
        rig.knob.setValue (60.0, juce::sendNotificationSync);
        rig.window.setEnabled (! c.disableWindow);

        rig.pointer.press (rig.knob, rig.centre(), c.mods);
        // A 60-pixel upward drag that would move the knob had the press started a drag; the value
        // must stay at 60.
        rig.pointer.dragTo (rig.knob, rig.centre() - juce::Point<float> (0.0f, 60.0f));
        rig.pointer.release (rig.knob, rig.centre());

        EXPECT_EQ (rig.gestures.begins, 0);
        EXPECT_EQ (rig.gestures.ends, 0);
        EXPECT_DOUBLE_EQ (rig.knob.getValue(), 60.0);
    }
}

#if ! JUCE_MAC
TEST (KnobMouse, ControlClickOutsideMacOSIsTheCommandClickReset)
{
    // Control is JUCE's command key outside macOS, where it is no context click: the knob hands
    // it on, and the slider resets to the default in one gesture without starting a drag.
    KnobRig rig;
    rig.knob.setValue (60.0, juce::sendNotificationSync);

    rig.pointer.press (rig.knob, rig.centre(), juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier));
    rig.pointer.dragTo (rig.knob, rig.centre() - juce::Point<float> (0.0f, 60.0f));
    rig.pointer.release (rig.knob, rig.centre());

    // 20 is the parameter's default: the press resets to it, and the drag that follows moves
    // nothing.
    EXPECT_DOUBLE_EQ (rig.knob.getValue(), 20.0);
    EXPECT_EQ (rig.gestures.begins, 1);
    EXPECT_EQ (rig.gestures.ends, 1);
}
#endif

TEST (KnobMouse, ADragCutOffBeforeItsReleaseEndsWithItsHostGesture)
{
    struct Interruption
    {
        const char* name;
        std::function<void (KnobRig&)> act;
    };

    // Each way a drag can stop short of its release. Every one must end the open gesture exactly
    // once and leave the value where the drag put it.
    const Interruption interruptions[]{
        {"the window is hidden", [] (KnobRig& rig)
         { rig.window.setVisible (false); }},
        {"the knob is hidden", [] (KnobRig& rig)
         { rig.knob.setVisible (false); }},
        {"another control takes the focus", [] (KnobRig& rig)
         { rig.elsewhere.grabKeyboardFocus(); }},
        {"the window ends the knob's interaction", [] (KnobRig& rig)
         { rig.knob.endInteraction(); }},
    };

    for (const auto& interruption : interruptions)
    {
        SCOPED_TRACE (interruption.name);
        // A fresh rig per case, so each starts with zero counts and the default value.
        KnobRig rig;
        rig.startDrag();
        // An ASSERT leaves the whole test on failure, so the later cases would not run.
        ASSERT_TRUE (rig.knob.hasKeyboardFocus (false)) << "a press gives the knob the focus";
        const auto dragged = rig.knob.getValue();
        ASSERT_EQ (rig.gestures.begins, 1);

        interruption.act (rig);
        EXPECT_EQ (rig.gestures.ends, 1);
        EXPECT_DOUBLE_EQ (rig.knob.getValue(), dragged);

        // The rest of the cut-off drag, and its late release, change nothing.
        rig.pointer.dragTo (rig.knob, rig.centre() - juce::Point<float> (0.0f, 100.0f));
        rig.pointer.release (rig.knob, rig.centre());
        EXPECT_EQ (rig.gestures.begins, 1);
        EXPECT_EQ (rig.gestures.ends, 1);
        EXPECT_DOUBLE_EQ (rig.knob.getValue(), dragged);
    }
}

TEST (KnobMouse, EndingTheInteractionClosesAnOpenWheelGestureAtOnce)
{
    KnobRig rig;
    // Half a wheel step moves the value from 20 to 25 and opens a gesture that stays open after
    // the turn.
    rig.pointer.wheel (rig.knob, 0.5f);
    EXPECT_EQ (rig.gestures.begins, 1);
    EXPECT_EQ (rig.gestures.ends, 0);
    EXPECT_DOUBLE_EQ (rig.knob.getValue(), 25.0);

    rig.knob.endInteraction();
    EXPECT_EQ (rig.gestures.ends, 1);

    // Nothing is left to close when the wheel's own idle time runs out.
    fyrel::test::runMessageLoopFor (600);
    EXPECT_EQ (rig.gestures.begins, 1);
    EXPECT_EQ (rig.gestures.ends, 1);
}

TEST (KnobPaint, ShowsTheFrameOfItsValueCentredOnItsFace)
{
    struct Case
    {
        bool hero;
        double minimum, maximum, value;
        const char* frame;
        int size;
    };

    // The frame is the value's proportion of the range times the strip's last index. 50 of 0 to
    // 100 is 0.5, frame 45 of 90, and 0 of -12 to 12 is 0.5, frame 30 of 60. The empty range shows
    // frame 000, and width 121 checks an odd size, whose centre stripAsPlaced rounds down to 60.
    const Case cases[]{
        {true, 0.0, 100.0, 0.0, "knob_hero_000_png", 258},
        {true, 0.0, 100.0, 50.0, "knob_hero_045_png", 258},
        {true, 0.0, 100.0, 100.0, "knob_hero_090_png", 258},
        {false, -12.0, 12.0, 0.0, "knob_small_030_png", 120},
        {false, -12.0, 12.0, 12.0, "knob_small_060_png", 121},
        {false, 5.0, 5.0, 5.0, "knob_small_000_png", 120}, // an empty range
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.frame);
        fyrel::ui::FyrelKnob knob (c.hero);
        knob.setRange (c.minimum, c.maximum);
        knob.setValue (c.value, juce::dontSendNotification);
        knob.setBounds (0, 0, c.size, c.size);

        EXPECT_TRUE (fyrel::test::looksTheSame (paintOf (knob), fyrel::test::stripAsPlaced (fyrel::test::decodeResource (c.frame), c.size, c.size)));
    }
}

TEST (KnobPaint, HoverFocusAndDisabledStatesLayTheirVeilsAndRingOverTheFrame)
{
    KnobRig rig;
    const auto centre = rig.centre();
    // A third of the width, the radius stripAsPlaced scales the frame to.
    const auto radius = 258.0f / 3.0f;
    // Just outside that radius, where the focus ring is expected rather than the frame.
    const auto onRing = centre + juce::Point<float> (1.1f * radius, 0.0f);
    const auto plainImage = paintOf (rig.knob);
    const auto plainAt = [&] (juce::Point<float> p)
    { return kivo4::testing::pixelAt (plainImage, p); };

    rig.window.hover (rig.knob);
    // The hover veil is white at alpha 0x09 over the plain pixel, to within 1.
    EXPECT_TRUE (kivo4::testing::showsColour (paintOf (rig.knob), centre, fyrel::test::blended (plainAt (centre), juce::Colours::white.withAlpha ((juce::uint8) 0x09)), 1));
    rig.window.hoverNothing();
    EXPECT_TRUE (fyrel::test::looksTheSame (paintOf (rig.knob), plainImage, 0)) << "no veil once the mouse has left";

    ASSERT_TRUE (rig.window.focus (rig.knob));
    // The ring is checked with a tolerance of 12, much wider than the veils' 1.
    EXPECT_TRUE (kivo4::testing::showsColour (paintOf (rig.knob), onRing, fyrel::test::blended (plainAt (onRing), fyrel::hw::theme::silk.withAlpha ((juce::uint8) 0xE6)), 12));
    // Takes the focus off the knob before the disabled check, so that paint has no ring on it.
    rig.elsewhere.grabKeyboardFocus();

    rig.window.setEnabled (false);
    // Disabled, the plate colour at alpha 0x99 veils the centre.
    EXPECT_TRUE (kivo4::testing::showsColour (paintOf (rig.knob), centre, fyrel::test::blended (plainAt (centre), fyrel::hw::theme::plate.withAlpha ((juce::uint8) 0x99)), 1));
}

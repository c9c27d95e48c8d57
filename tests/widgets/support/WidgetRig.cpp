/*
 * Builds expected images and synthetic input for the widget tests. Pictures are decoded from the
 * embedded index and drawn with the widgets' placement transforms. The pixel comparison fails on
 * size, on any channel past the tolerance, or on two empty images. Pointer sends mouse and wheel
 * events through a window's peer on its own clock, and GestureLog counts a parameter's gesture
 * begins and ends.
 */
#include "WidgetRig.h"

#include "FyrelAssets.h"

namespace fyrel::test
{
namespace
{
// A transparent canvas of the widget's size, with the picture drawn through the placement at high
// resampling quality.
juce::Image drawnAt (const juce::Image& picture, int width, int height, juce::AffineTransform placement)
{
    juce::Image canvas (juce::Image::ARGB, width, height, true);
    juce::Graphics g (canvas);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImageTransformed (picture, placement);
    return canvas;
}
} // namespace

juce::Image decodeResource (const char* name)
{
    int size = 0;
    const auto* bytes = FyrelAssets::getNamedResource (name, size);
    // A name the index lacks gives an invalid image rather than a decode of nothing.
    return bytes != nullptr ? juce::ImageFileFormat::loadFrom (bytes, (size_t) size) : juce::Image();
}

juce::Image stripAsPlaced (const juce::Image& frame, int width, int height)
{
    const auto iw = (float) frame.getWidth();
    const auto ih = (float) frame.getHeight();
    const auto radius = (float) width / 3.0f;
    // Moves the frame's anchor to the origin, scales it so 0.3301 of its width spans the radius,
    // then moves it to the widget's centre. At width 258 the radius is 86, and an odd width such
    // as 121 centres on 60 by integer division.
    return drawnAt (frame, width, height,
                    juce::AffineTransform::translation (-0.5f * iw, -0.48524f * ih)
                        .scaled (radius / (0.3301f * iw))
                        .translated ((float) (width / 2), (float) (height / 2)));
}

juce::Image faceAsPlaced (const juce::Image& face, int width, int height)
{
    const auto iw = (float) face.getWidth();
    const auto ih = (float) face.getHeight();
    // At width 100, the scaled 0.4032258 of the face spans 46 pixels, with the anchor 0.52 of the
    // way down the face.
    return drawnAt (face, width, height,
                    juce::AffineTransform::translation (-0.5f * iw, -0.52f * ih)
                        .scaled ((0.5f * (float) width * 0.92f) / (0.4032258f * iw))
                        .translated ((float) (width / 2), (float) (height / 2)));
}

::testing::AssertionResult looksTheSame (const juce::Image& a, const juce::Image& b, int tolerance)
{
    if (! a.isValid() || ! b.isValid() || a.getBounds() != b.getBounds())
        return ::testing::AssertionFailure() << "the images are missing or differ in size";

    int inked = 0;

    for (int y = 0; y < a.getHeight(); ++y)
    {
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y);
            const auto q = b.getPixelAt (x, y);
            // The largest difference over the four channels: red 200 against 203 gives 3, which
            // fails at the default tolerance of 2.
            const auto distance = std::max ({std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                             std::abs (p.getBlue() - q.getBlue()), std::abs (p.getAlpha() - q.getAlpha())});

            if (distance > tolerance)
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << p.toDisplayString (true)
                                                     << " in one and " << q.toDisplayString (true) << " in the other";

            // Counts only a's inked pixels; b's match them within the tolerance, so two blank
            // canvases, such as placements that drew nothing, cannot pass.
            inked += p.getAlpha() > 0 ? 1 : 0;
        }
    }

    if (inked == 0)
        return ::testing::AssertionFailure() << "both images are empty";

    return ::testing::AssertionSuccess();
}

juce::Colour blended (juce::Colour below, juce::Colour above)
{
    return below.overlaidWith (above);
}

// The clock starts at the real time and moves forward only by a second per event.
Pointer::Pointer (juce::Component& windowOnDesktop) :
    window (windowOnDesktop),
    time (juce::Time::currentTimeMillis())
{
}

void Pointer::send (juce::Component& target, juce::Point<float> local, juce::ModifierKeys mods)
{
    // Far apart in time, so no two presses count as a double click.
    time += 1000;

    // JUCE reads the keys from the platform's record of them, which a real window's peer keeps
    // up to date; the buttons travel with the event.
    juce::ModifierKeys::currentModifiers = mods;

    // Without a peer the event is dropped; the point is turned from the target's coordinates into
    // the window's.
    if (auto* peer = window.getPeer())
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, window.getLocalPoint (&target, local), mods,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time);
}

void Pointer::press (juce::Component& target, juce::Point<float> local, juce::ModifierKeys buttonsAndKeys)
{
    // A move with no buttons first puts the pointer over the target, so the down that follows
    // reaches it as a press.
    send (target, local, buttonsAndKeys.withoutMouseButtons());
    held = buttonsAndKeys;
    send (target, local, held);
}

void Pointer::dragTo (juce::Component& target, juce::Point<float> local)
{
    // Sends the held buttons, so after a press this is a drag; with none held it is a plain move.
    send (target, local, held);
}

void Pointer::release (juce::Component& target, juce::Point<float> local)
{
    // The up event keeps the keys but drops the buttons. Clearing held and the global modifiers
    // afterwards leaves no key pressed for the next event.
    held = held.withoutMouseButtons();
    send (target, local, held);
    held = {};
    juce::ModifierKeys::currentModifiers = held;
}

void Pointer::wheel (juce::Component& target, float deltaY)
{
    // Spaced in time like the mouse events, and always aimed at the target's centre, with the
    // global modifiers left as they are.
    time += 1000;
    juce::MouseWheelDetails details;
    details.deltaX = 0.0f;
    details.deltaY = deltaY;
    details.isReversed = false;
    details.isSmooth = false;
    details.isInertial = false;

    if (auto* peer = window.getPeer())
        peer->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse,
                                window.getLocalPoint (&target, target.getLocalBounds().getCentre().toFloat()), time, details);
}

GestureLog::GestureLog (juce::AudioProcessorParameter& watched) :
    parameter (watched)
{
    // Listens from construction until destruction, so the log must not outlive the parameter.
    parameter.addListener (this);
}

GestureLog::~GestureLog()
{
    parameter.removeListener (this);
}

void GestureLog::parameterGestureChanged (int, bool starting)
{
    ++(starting ? begins : ends);
}
} // namespace fyrel::test

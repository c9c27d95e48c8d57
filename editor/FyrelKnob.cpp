#include "editor/FyrelKnob.h"

#include "editor/FilmStrips.h"
#include "editor/Theme.h"
#include "toolkit/ui/HostModifiers.h"

namespace fyrel::ui
{
namespace
{
// The travel of the slider's own rotary geometry. The drawing follows the value alone, so these
// only matter to the framework's rotary drag and accessibility.
constexpr float rotaryStart = 3.92718554f;
constexpr float rotaryEnd = 8.63918495f;

/** The knob's rings and veils reach a little beyond its face. */
juce::Rectangle<float> haloAround (hw::assets::StripPlace place)
{
    const auto r = 1.1f * place.radius;
    return {place.centre.x - r, place.centre.y - r, 2.0f * r, 2.0f * r};
}
} // namespace

FyrelKnob::FyrelKnob (bool isHero) :
    hero (isHero)
{
    setSliderStyle (juce::Slider::RotaryVerticalDrag);
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    setRotaryParameters (rotaryStart, rotaryEnd, true);
}

FyrelKnob::~FyrelKnob() = default;

void FyrelKnob::endInteraction()
{
    const juce::Component::SafePointer<FyrelKnob> alive (this);

    // Ending the wheel gesture tells the host, which may close the window.
    endWheelGesture();

    if (alive == nullptr || ! tracking || ! lastEvent.has_value())
        return;

    // The stored event closes the drag as a real release would, and with it the host gesture.
    tracking = false;
    kivo4::ui::FeelSlider::mouseUp (*lastEvent);
}

void FyrelKnob::mouseDown (const juce::MouseEvent& e)
{
    const juce::Component::SafePointer<FyrelKnob> alive (this);

    // A drag whose release never came is finished before a new press starts another.
    endInteraction();

    if (alive == nullptr || ! isEnabled())
        return;

    // Context clicks never reach the slider, so they cannot start a drag or a gesture.
    if (! kivo4::ui::detail::isPlainLeftPress (e.mods))
        return;

    lastEvent.reset();
    lastEvent.emplace (e);
    tracking = true;
    kivo4::ui::FeelSlider::mouseDown (e);
}

void FyrelKnob::mouseDrag (const juce::MouseEvent& e)
{
    if (! tracking)
        return;

    lastEvent.reset();
    lastEvent.emplace (e);
    kivo4::ui::FeelSlider::mouseDrag (e);
}

void FyrelKnob::mouseUp (const juce::MouseEvent& e)
{
    if (! tracking)
        return;

    tracking = false;
    kivo4::ui::FeelSlider::mouseUp (e);
}

void FyrelKnob::visibilityChanged()
{
    if (! isShowing())
        endInteraction();
}

void FyrelKnob::paint (juce::Graphics& g)
{
    const auto span = getMaximum() - getMinimum();
    const auto proportion = span > 0.0 ? (float) ((getValue() - getMinimum()) / span) : 0.0f;
    const auto place = hw::assets::stripPlaceIn (getWidth(), getHeight());

    hw::assets::drawStripFrame (g, hw::assets::knobFrame (hero, proportion), place);

    if (isMouseOverOrDragging())
    {
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x09));
        g.fillEllipse (place.centre.x - place.radius, place.centre.y - place.radius, 2.0f * place.radius, 2.0f * place.radius);
    }

    if (hasKeyboardFocus (false))
    {
        g.setColour (hw::theme::silk.withAlpha ((juce::uint8) 0xE6));
        g.drawEllipse (haloAround (place), 1.2f);
    }

    if (! isEnabled())
    {
        g.setColour (hw::theme::plate.withAlpha ((juce::uint8) 0x99));
        g.fillEllipse (haloAround (place));
    }
}

void FyrelKnob::focusGained (FocusChangeType)
{
    repaint();
}

void FyrelKnob::focusLost (FocusChangeType)
{
    const juce::Component::SafePointer<FyrelKnob> alive (this);
    endInteraction();

    if (alive != nullptr)
        repaint();
}
} // namespace fyrel::ui

/*
 * Sets up the glass look's colours and draws its buttons, combo boxes and the value labels of
 * sliders. The constructor fills the framework's colour table from the palette and the initial
 * accent pair; setAccent later replaces the pair and the colours derived from it. Every draw call
 * reads accent and accent2 while painting, so a new accent shows on the next repaint. Labels are
 * told apart by their parent: one inside a slider is its value box, drawn in bold brand type at
 * valueTypeFor's height, and any other falls back to the framework's drawing.
 */
#include "toolkit/glass/GlassLookAndFeel.h"

#include "toolkit/glass/BrandFont.h"
#include "toolkit/glass/GlassPainters.h"
#include "toolkit/glass/PaintHelpers.h"
#include "toolkit/glass/Palette.h"

namespace kivo4::glass
{
using detail::clamped;

namespace
{
// The accent pair in use until setAccent is called; the constructor copies both into the members.
const juce::Colour initialAccent{0xFFFF4A2B};
// Its own value rather than the initial accent brightened: the warm end of the value arc was
// picked by eye.
const juce::Colour initialAccent2{0xFFFF7861};

// Alpha of the keyboard focus ring on buttons and combo boxes: 166 of 255, about 65% opaque.
constexpr juce::uint8 focusRingAlpha = 0xA6;

// Null when the label's parent is not a slider, which is how drawLabel and getLabelFont tell a
// slider's value box from any other label.
const juce::Slider* sliderOwning (const juce::Label& label)
{
    return dynamic_cast<const juce::Slider*> (label.getParentComponent());
}
} // namespace

GlassLookAndFeel::GlassLookAndFeel()
{
    const auto clear = juce::Colours::transparentBlack;

    setColour (juce::ResizableWindow::backgroundColourId, field);
    setColour (juce::Label::textColourId, textMid);
    setColour (juce::Label::textWhenEditingColourId, textHi);
    setColour (juce::Slider::textBoxBackgroundColourId, clear);
    setColour (juce::Slider::textBoxOutlineColourId, clear);
    setColour (juce::Slider::textBoxTextColourId, textHi);
    setColour (juce::TextEditor::backgroundColourId, chip);
    setColour (juce::TextEditor::outlineColourId, clear);
    setColour (juce::TextEditor::focusedOutlineColourId, clear);
    setColour (juce::TextEditor::textColourId, textHi);
    setColour (juce::ComboBox::backgroundColourId, chip);
    setColour (juce::ComboBox::outlineColourId, clear);
    setColour (juce::ComboBox::textColourId, textMid);
    setColour (juce::ComboBox::arrowColourId, textDim);
    setColour (juce::PopupMenu::backgroundColourId, chip);
    setColour (juce::PopupMenu::textColourId, textMid);

    // The accent-derived colours below repeat what setAccent sets, except that accent2 is the
    // fixed initial value rather than a brightened copy; a change to one block belongs in the
    // other too.
    accent = initialAccent;
    accent2 = initialAccent2;

    // 0xE6 keeps the menu highlight nearly opaque; 0x59 (about 35%) lets selected text show
    // through its highlight.
    setColour (juce::PopupMenu::highlightedBackgroundColourId, initialAccent.withAlpha ((juce::uint8) 0xE6));
    setColour (juce::PopupMenu::highlightedTextColourId, textOnLight);
    setColour (juce::TextEditor::highlightColourId, initialAccent.withAlpha ((juce::uint8) 0x59));
    setColour (juce::CaretComponent::caretColourId, initialAccent);
}

// The cached cap images go with the cache member; nothing else to release first.
GlassLookAndFeel::~GlassLookAndFeel() = default;

void GlassLookAndFeel::setAccent (juce::Colour colour, float lift)
{
    accent = colour;
    // brighter (0) leaves the colour as it is, so a lift of 0 makes accent2 equal to accent and
    // the accent gradients flat.
    accent2 = colour.brighter (lift);

    setColour (juce::PopupMenu::highlightedBackgroundColourId, colour.withAlpha ((juce::uint8) 0xE6));
    setColour (juce::PopupMenu::highlightedTextColourId, textOnLight);
    setColour (juce::TextEditor::highlightColourId, colour.withAlpha ((juce::uint8) 0x59));
    setColour (juce::CaretComponent::caretColourId, colour);
}

float GlassLookAndFeel::valueTypeFor (const juce::Component& component)
{
    // Built once; any property value that converts to true switches the value text to the tight
    // 10.5 height.
    static const juce::Identifier tightValue ("k4TightValue");
    const auto* property = component.getProperties().getVarPointer (tightValue);
    return (property != nullptr && static_cast<bool> (*property)) ? 10.5f : 13.5f;
}

//==============================================================================
void GlassLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                             bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const detail::ScopedDisabledDimming dimming (g, button);

    // A 2-pixel margin on every side leaves room for the focus ring, which reaches 1.4 plus half
    // its 1.2 stroke, exactly 2, outside the body.
    const juce::Rectangle<float> body (2.0f, 2.0f,
                                       clamped ((float) button.getWidth() - 4.0f),
                                       clamped ((float) button.getHeight() - 4.0f));
    // Half the height gives round ends: a 24-pixel button has a 20-pixel body and radius 10.
    const auto radius = body.getHeight() / 2.0f;

    // The lit pill sits 0.6 inside the body but keeps the body's radius, which the pill limits to
    // its own half height, so its ends stay round.
    if (button.getToggleState())
        drawWetPill (g, {2.6f, 2.6f, clamped (body.getWidth() - 1.2f), clamped (body.getHeight() - 1.2f)},
                     accent, accent2, radius, shouldDrawButtonAsDown);
    else
        drawGlassChip (g, body, radius, shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);

    // false: only the button itself counts, not its children.
    if (button.hasKeyboardFocus (false))
    {
        g.setColour (accent.withAlpha (focusRingAlpha));
        // Growing the rectangle and the radius by the same 1.4 keeps the ring the same distance
        // from the body along its round ends.
        g.drawRoundedRectangle (body.expanded (1.4f), radius + 1.4f, 1.2f);
    }
}

juce::Font GlassLookAndFeel::getTextButtonFont (juce::TextButton&, int)
{
    // The same bold 10.5 type as combo boxes, spaced a little wider (0.08 against 0.06).
    return brandFont (10.5f, true).withExtraKerningFactor (0.08f);
}

void GlassLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button,
                                       bool shouldDrawButtonAsHighlighted, bool)
{
    const detail::ScopedDisabledDimming dimming (g, button);

    g.setFont (getTextButtonFont (button, button.getHeight()));

    const auto text = button.getButtonText();
    // 4 pixels of padding each side; the max keeps the area from going negative on a button under
    // 8 pixels wide.
    const auto width = std::max (0, button.getWidth() - 8);
    const auto height = std::max (0, button.getHeight());
    const juce::Rectangle<int> area (4, 0, width, height);

    const auto drawIn = [&] (juce::Rectangle<int> where, juce::Colour colour)
    {
        g.setColour (colour);
        // At most one line: text too long is fitted by drawFittedText instead of wrapping.
        g.drawFittedText (text, where, juce::Justification::centred, 1, 0.0f);
    };

    if (button.getToggleState())
    {
        // A darkened copy one pixel lower reads as the text being pressed into the lit glass.
        drawIn (area.translated (0, 1), accent.darker (0.55f).withAlpha ((juce::uint8) 0x8C));
        // Drawn after the darker copy so the light text lies on top of it.
        drawIn (area, textOnLight);
    }
    else
    {
        // Unlit text brightens under the mouse.
        drawIn (area, shouldDrawButtonAsHighlighted ? textHi : textMid);
    }
}

juce::Font GlassLookAndFeel::getPopupMenuFont()
{
    return brandFont (13.0f, false);
}

void GlassLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown,
                                     int, int, int, int, juce::ComboBox& box)
{
    // The 0.8 inset keeps the outline, drawn on the body's edge, inside the component.
    const juce::Rectangle<float> body (0.8f, 0.8f, clamped ((float) width - 1.6f), clamped ((float) height - 1.6f));
    constexpr float corner = 8.0f;

    // isMouseOver (false) counts only the box itself for the hover light.
    drawGlassChip (g, body, corner, box.isMouseOver (false), isButtonDown);

    // The box's own label takes the focus while its text is typed, so children count here.
    if (box.hasKeyboardFocus (true))
    {
        g.setColour (accent.withAlpha (focusRingAlpha));
        g.drawRoundedRectangle (body, corner, 1.0f);
    }

    // The chevron sits 14 pixels in from the body's right edge, 8 wide and 4.5 tall, its middle
    // 0.5 below the body's.
    const auto cx = body.getRight() - 14.0f;
    const auto cy = body.getCentreY() + 0.5f;
    juce::Path chevron;
    chevron.startNewSubPath (cx - 4.0f, cy - 2.0f);
    chevron.lineTo (cx, cy + 2.5f);
    chevron.lineTo (cx + 4.0f, cy - 2.0f);
    g.setColour (textDim);
    g.strokePath (chevron, detail::roundStroke (1.6f));
}

juce::Font GlassLookAndFeel::getComboBoxFont (juce::ComboBox&)
{
    return brandFont (10.5f, true).withExtraKerningFactor (0.06f);
}

void GlassLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const auto* slider = sliderOwning (label);

    if (slider == nullptr)
    {
        // Any label outside a slider keeps the framework's drawing and the colours set on it.
        juce::LookAndFeel_V2::drawLabel (g, label);
        return;
    }

    // While the value is typed, the label's text editor shows the text.
    if (label.isBeingEdited())
        return;

    // A disabled value shows at 0x66 (40%) alpha instead of fully opaque.
    g.setColour (textHi.withAlpha ((juce::uint8) (label.isEnabled() ? 0xFF : 0x66)));
    // The same font getLabelFont returns for this label.
    g.setFont (brandFont (valueTypeFor (*slider), true));
    g.drawFittedText (label.getText(), juce::Rectangle<int> (label.getWidth(), label.getHeight()),
                      label.getJustificationType(), 1, 0.0f);
}

juce::Font GlassLookAndFeel::getLabelFont (juce::Label& label)
{
    if (const auto* slider = sliderOwning (label))
        return brandFont (valueTypeFor (*slider), true);

    // Labels outside sliders keep whatever font they were given.
    return label.getFont();
}

juce::Label* GlassLookAndFeel::createSliderTextBox (juce::Slider& slider)
{
    // The framework's own text box is kept and only centred and recoloured.
    auto* label = juce::LookAndFeel_V4::createSliderTextBox (slider);
    label->setJustificationType (juce::Justification::centred);
    label->setColour (juce::Label::textColourId, textHi);
    label->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    label->setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
    label->setColour (juce::Label::backgroundWhenEditingColourId, chip);
    // The editing outline takes the accent of the moment the box is made; a later setAccent does
    // not recolour boxes that already exist.
    label->setColour (juce::Label::outlineWhenEditingColourId, accent.withAlpha ((juce::uint8) 0x99));
    return label;
}
} // namespace kivo4::glass

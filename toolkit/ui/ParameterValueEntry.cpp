#include "toolkit/ui/ParameterValueEntry.h"

#include "toolkit/glass/BrandFont.h"
#include "toolkit/ui/HostModifiers.h"
#include "toolkit/ui/NumberParsing.h"

#include <cmath>
#include <limits>

namespace kivo4::ui
{
namespace
{
const juce::Colour errorOutline{0xFFFF8677};
constexpr float cornerRadius = 4.0f;
constexpr int longestDefaultText = 64;

// The content insets round halves to even, so a box at scale 0.5 or 1.5 lines up with the
// rest of the window's half-unit grid.
int nearestWholeHalfToEven (float value)
{
    const auto below = std::floor (value);
    const auto fraction = value - below;
    const auto whole = static_cast<int> (below);

    if (fraction < 0.5f)
        return whole;

    if (fraction > 0.5f)
        return whole + 1;

    return whole % 2 == 0 ? whole : whole + 1;
}
} // namespace

ParameterValueEntry::ParameterValueEntry (juce::RangedAudioParameter& parameter, const juce::String& displayName,
                                          const juce::String& tooltip, juce::UndoManager* undo) :
    param (parameter),
    undoManager (undo),
    name (displayName),
    format ([this] (float value)
            { return param.getText (param.convertTo0to1 (value), longestDefaultText); }),
    parse ([] (const juce::String& text)
           { return parseNumberWithSuffix (text, {}); }),
    attachment (
        parameter, [this] (float value)
        { shownValue = value; repaint(); },
        undo)
{
    setName (name);
    setTitle (name);
    setWantsKeyboardFocus (true);
    setTooltip (tooltip);

    editor.setName (name + " exact value");
    editor.setFont (valueFont());
    editor.setJustification (juce::Justification::centredLeft);
    editor.setSelectAllWhenFocused (true);
    editor.setMultiLine (false, false);
    editor.setTooltip (tooltip);

    // The framework delivers these asynchronously, after the key or focus event is handled.
    editor.onReturnKey = [this]
    { commitEdit(); };
    editor.onEscapeKey = [this]
    { cancelEdit(); };
    editor.onFocusLost = [this]
    { editorLostFocus(); };
    editor.onTextChange = [this]
    { editorTextChanged(); };
    addChildComponent (editor);

    coalescer.setTarget (&param);
    attachment.sendInitialUpdate();
    applyEditorColours();
}

ParameterValueEntry::~ParameterValueEntry()
{
    editing = false;

    // Destroying the focused text field must not commit what it holds.
    editor.onFocusLost = nullptr;
    coalescer.endNow();
}

void ParameterValueEntry::setColours (juce::Colour background, juce::Colour text, juce::Colour accent)
{
    backgroundColour = background;
    textColour = text;
    accentColour = accent;
    applyEditorColours();
    repaint();
}

void ParameterValueEntry::applyEditorColours()
{
    editor.setColour (juce::TextEditor::backgroundColourId, backgroundColour);
    editor.setColour (juce::TextEditor::textColourId, textColour);
    editor.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    editor.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    editor.setColour (juce::TextEditor::highlightColourId, accentColour.withAlpha (static_cast<juce::uint8> (0x4C)));
}

void ParameterValueEntry::setFeel (const FeelSpec& newSpec)
{
    // A run in progress finishes with the grid it started on.
    const juce::Component::SafePointer<ParameterValueEntry> alive (this);
    coalescer.endNow();

    if (alive != nullptr)
        spec = newSpec;
}

bool ParameterValueEntry::setTextHooks (Format newFormat, Parse newParse)
{
    if (newFormat == nullptr || newParse == nullptr)
        return false;

    cancelEdit();
    format = std::move (newFormat);
    parse = std::move (newParse);
    repaint();
    return true;
}

void ParameterValueEntry::setScale (float newScale)
{
    scale = newScale;
    editor.applyFontToAllText (valueFont());
    resized();
    repaint();
}

juce::Font ParameterValueEntry::valueFont() const
{
    return brandFont (14.0f * scale, false);
}

bool ParameterValueEntry::prepareGesture()
{
    const juce::Component::SafePointer<ParameterValueEntry> alive (this);

    // A copy, so the call is safe even if the callback replaces or clears the member.
    if (const auto callback = beforeGesture)
        callback();

    return alive != nullptr;
}

bool ParameterValueEntry::readyForGesture()
{
    // beforeGesture may also have disabled the box; a disabled box changes nothing.
    return prepareGesture() && isEnabled();
}

void ParameterValueEntry::closeGestureAndRepaint()
{
    const juce::Component::SafePointer<ParameterValueEntry> alive (this);
    coalescer.endNow();

    if (alive != nullptr)
        repaint();
}

void ParameterValueEntry::beginEdit()
{
    if (! isEnabled() || editing)
        return;

    if (! readyForGesture() || editing)
        return;

    const juce::Component::SafePointer<ParameterValueEntry> alive (this);
    coalescer.endNow();

    if (alive == nullptr)
        return;

    clearError();
    editing = true;
    editStartText = format (shownValue);
    editor.setText (editStartText, false);
    editor.setVisible (true);
    editor.selectAll();

    // Every key typed from now on belongs to the field, also where the host's window keeps the
    // window system's focus to itself or hands the framework's focus back to another component.
    if (auto* window = getTopLevelComponent())
        typing.open (*window);

    repaint();
}

bool ParameterValueEntry::commitEdit()
{
    if (! editing)
        return true;

    const auto text = editor.getText();

    // An untouched edit changes nothing, even if the parameter moved while it was open.
    if (text == editStartText)
    {
        cancelEdit();
        return true;
    }

    const auto typed = parse (text);
    const auto& range = param.getNormalisableRange();

    if (! typed.has_value() || ! std::isfinite (*typed) || *typed < range.start || *typed > range.end)
    {
        error = true;
        rejectedText = text;
        const auto message = "Invalid value. Enter " + format (range.start) + " to " + format (range.end);
        editor.setTooltip (message);
        setDescription (message);
        resized();
        repaint();
        return false;
    }

    const auto snapped = range.snapToLegalValue (*typed);
    closeEditor();

    const juce::Component::SafePointer<ParameterValueEntry> alive (this);

    if (snapped != shownValue)
        completeGesture (param, undoManager, snapped, alive);

    if (alive != nullptr)
        repaint();

    return true;
}

void ParameterValueEntry::cancelEdit()
{
    closeEditor();
    repaint();
}

void ParameterValueEntry::closeEditor()
{
    editing = false;
    typing.close();
    clearError();
    editor.setVisible (false);
}

void ParameterValueEntry::clearError()
{
    const auto hadError = error;
    error = false;
    rejectedText.clear();
    setDescription ({});
    editor.setTooltip (getTooltip());

    if (hadError)
        resized();
}

void ParameterValueEntry::completeGesture (juce::RangedAudioParameter& parameter, juce::UndoManager* undo,
                                           float value, juce::Component::SafePointer<ParameterValueEntry> box)
{
    const auto target = parameter.convertTo0to1 (value);
    const auto current = parameter.getValue();

    // A non-finite value never reaches the host, whatever the parameter holds now.
    if (! std::isfinite (target))
        return;

    if (std::isfinite (current))
    {
        const auto difference = std::abs (target - current);

        if (difference <= std::numeric_limits<float>::min() || difference <= std::numeric_limits<float>::epsilon() * std::max (std::abs (target), std::abs (current)))
            return;
    }

    if (undo != nullptr)
        undo->beginNewTransaction();

    if (box == nullptr)
        return;

    parameter.beginChangeGesture();

    if (box != nullptr)
        parameter.setValueNotifyingHost (target);

    parameter.endChangeGesture();
}

void ParameterValueEntry::editorLostFocus()
{
    // A loss that was taken back before this message came (a host that hands the window system's
    // focus away and back) leaves the field open, and so does a loss of the whole window's focus
    // to another program's window, after which nothing here holds the focus: hosts that keep the
    // focus to themselves still send the field its keys.
    if (! editing || editor.hasKeyboardFocus (true) || juce::Component::getCurrentlyFocusedComponent() == nullptr)
        return;

    // Clicking elsewhere applies a valid value and silently drops an invalid one.
    if (! commitEdit())
        cancelEdit();
}

void ParameterValueEntry::editorTextChanged()
{
    if (error && editor.getText() != rejectedText)
        clearError();

    repaint();
}

void ParameterValueEntry::mouseEnter (const juce::MouseEvent&)
{
    repaint();
}

void ParameterValueEntry::mouseExit (const juce::MouseEvent&)
{
    // A wheel run ends when the pointer leaves the box.
    closeGestureAndRepaint();
}

void ParameterValueEntry::mouseDown (const juce::MouseEvent& e)
{
    if (! isEnabled() || e.mods.isPopupMenu())
        return;

    if (detail::pressKeys (e.mods) != hostModifiers().reset)
    {
        beginEdit();
        return;
    }

    if (! readyForGesture())
        return;

    const juce::Component::SafePointer<ParameterValueEntry> alive (this);

    if (editing)
        cancelEdit();

    coalescer.endNow();

    if (alive != nullptr)
        completeGesture (param, undoManager, param.convertFrom0to1 (param.getDefaultValue()), alive);
}

void ParameterValueEntry::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheelDetails)
{
    if (! isEnabled() || editing || e.mods.isAnyMouseButtonDown())
        return;

    const auto steps = wheel.step (wheelDetails, e.eventTime);

    if (steps == 0)
    {
        coalescer.keepAlive();
        return;
    }

    // Every step of a run prepares, so the knob of the same parameter never holds a gesture
    // open beside the box's.
    if (readyForGesture())
        coalescer.stepBy (steps, spec, e.mods.isShiftDown());
}

bool ParameterValueEntry::keyPressed (const juce::KeyPress& key)
{
    if (! isEnabled())
        return false;

    // A key meant for the open field that came here instead.
    if (editing && typing.route (key))
        return true;

    const auto code = key.getKeyCode();

    if (code == juce::KeyPress::escapeKey)
    {
        if (! editing)
            return false;

        cancelEdit();
        return true;
    }

    if (code == juce::KeyPress::returnKey)
    {
        beginEdit();
        return true;
    }

    const auto direction = (code == juce::KeyPress::upKey || code == juce::KeyPress::rightKey)    ? 1
                           : (code == juce::KeyPress::downKey || code == juce::KeyPress::leftKey) ? -1
                                                                                                  : 0;

    if (direction == 0 || key.getModifiers().testFlags (juce::ModifierKeys::ctrlAltCommandModifiers))
        return false;

    if (readyForGesture())
        coalescer.stepBy (direction, spec, key.getModifiers().isShiftDown());

    return true;
}

void ParameterValueEntry::focusGained (FocusChangeType)
{
    repaint();
}

void ParameterValueEntry::focusLost (FocusChangeType)
{
    closeGestureAndRepaint();
}

void ParameterValueEntry::enablementChanged()
{
    if (isEnabled())
    {
        repaint();
        return;
    }

    if (editing)
        cancelEdit();

    closeGestureAndRepaint();
}

void ParameterValueEntry::paint (juce::Graphics& g)
{
    const auto w = static_cast<float> (getWidth());
    const auto h = static_cast<float> (getHeight());
    const auto s = scale;
    const juce::Rectangle<float> body (0.5f, 0.5f, std::max (0.0f, w - 1.0f), std::max (0.0f, h - 1.0f));
    const auto enabled = isEnabled();

    g.setColour (backgroundColour);
    g.fillRoundedRectangle (body, cornerRadius);

    g.setColour (juce::Colours::black.withAlpha (static_cast<juce::uint8> (0x47)));
    g.drawLine (4.5f, 1.5f, w - 4.5f, 1.5f, 1.0f);
    g.setColour (textColour.withAlpha (static_cast<juce::uint8> (0x0D)));
    g.drawLine (4.5f, h - 1.5f, w - 4.5f, h - 1.5f, 1.0f);

    if (error)
    {
        g.setColour (errorOutline);
        g.drawRoundedRectangle (body, cornerRadius, 1.4f);
    }
    else if (editing || hasKeyboardFocus (true))
    {
        // An open box looks edited even where the host keeps the keyboard focus away from it.
        g.setColour (accentColour);
        g.drawRoundedRectangle (body, cornerRadius, 1.4f);
    }
    else
    {
        g.setColour (textColour.withAlpha (static_cast<juce::uint8> (isMouseOver (true) ? 0x73 : 0x29)));
        g.drawRoundedRectangle (body, cornerRadius, 1.0f);
    }

    const auto padX = nearestWholeHalfToEven (9.0f * s);
    const auto padY = nearestWholeHalfToEven (4.0f * s);
    const juce::Rectangle<int> area (padX, padY, std::max (0, getWidth() - 2 * padX), std::max (0, getHeight() - 2 * padY));
    auto valueRow = area;
    const auto labelRow = valueRow.removeFromTop (std::min (area.getHeight(), juce::roundToInt (14.0f * s)));

    g.setColour (textColour.withAlpha (static_cast<juce::uint8> (enabled ? 0xA6 : 0x4C)));
    g.setFont (brandFont (10.0f * s, false).withExtraKerningFactor (0.06f));
    const auto labelArea = error ? labelRow.withTrimmedRight (std::min (labelRow.getWidth(), juce::roundToInt (16.0f * s)))
                                 : labelRow;
    g.drawText (name.toUpperCase(), labelArea, juce::Justification::centredLeft, false);

    if (error)
    {
        const auto markWidth = std::min (juce::roundToInt (14.0f * s), area.getWidth());
        g.setColour (textColour);
        g.setFont (brandFont (12.0f * s, false));
        g.drawText ("!", juce::Rectangle<int> (padX + area.getWidth() - markWidth, labelRow.getY(), markWidth, labelRow.getHeight()),
                    juce::Justification::centred, false);
    }

    if (! editing)
    {
        g.setColour (textColour.withAlpha (static_cast<juce::uint8> (enabled ? 0xFF : 0x66)));
        g.setFont (valueFont());
        g.drawText (format (shownValue), valueRow, valueJustification, false);
    }
}

void ParameterValueEntry::resized()
{
    const auto insetX = juce::roundToInt (5.0f * scale);
    const auto insetY = juce::roundToInt (3.0f * scale);
    const auto labelHeight = juce::roundToInt (15.0f * scale);

    editor.setBounds (insetX, insetY + labelHeight,
                      std::max (0, getWidth() - 2 * insetX),
                      std::max (0, getHeight() - 2 * insetY - labelHeight));
}
} // namespace kivo4::ui

/*
 * Builds the editor window and takes it down. The constructor adds the children, ties each knob
 * and the Auto and Power buttons to their parameters through attachments, and gives every control
 * its feel, tooltip and accessible title from the tables at the top. Knob i, value box i and
 * controlRows[i] describe the same parameter. A knob about to start a gesture closes the value
 * boxes, and a box about to start one ends its knob's, so two controls never hold open gestures at
 * once. Teardown ends every gesture, checking after each call to the host that the editor still
 * exists.
 */
#include "editor/FyrelAudioProcessorEditor.h"

#include "editor/Theme.h"
#include "toolkit/ui/NumberParsing.h"

namespace
{
/** What the knob and value box of one parameter are called, and how they move and read. */
struct ControlRow
{
    // The constructor passes the result of getParameter for this id straight on without a null
    // check, so the id must name a parameter of the tree.
    const char* parameterId;
    const char* displayName;
    // This chooses the feel, the unit shown and the suffix the typed text is parsed with.
    bool percentage; // else decibels
    const char* knobTooltip;
    const char* knobTitle;
};

// The texts are the product's own and keep their em dashes (U+2014), en dashes (U+2013) and
// plus-minus signs (U+00B1).
const ControlRow controlRows[] {
    { "drive", "Drive", true,
      "DRIVE \xe2\x80\x94 the one sound, deeper; 0\xe2\x80\x93 100 %. Drag; SHIFT = fine; wheel = 5 % steps; double-click = 20 %",
      "Drive" },
    { "tone", "Tone", false,
      "TONE \xe2\x80\x94 tilt around 800 Hz on the saturated path; \xc2\xb1 6 dB. Wheel = 0.5 dB steps; double-click = 0 dB",
      "Tone" },
    { "mix", "Mix", true,
      "MIX \xe2\x80\x94 parallel blend, dry stays time-aligned; 0\xe2\x80\x93 100 %. Wheel = 5 % steps; double-click = 100 %",
      "Mix" },
    { "output", "Output", false,
      "OUTPUT \xe2\x80\x94 final trim; \xc2\xb1 12 dB. Wheel = 0.5 dB steps; double-click = 0 dB",
      "Output" },
};

/** A control's text as the product stores it, UTF-8. */
juce::String text (const char* utf8)
{
    // The tables hold raw UTF-8 bytes; reading them with fromUTF8 keeps each dash and sign as one
    // character.
    return juce::String::fromUTF8 (utf8);
}

struct ButtonTexts
{
    const char* tooltip;
    const char* title;
};

const ButtonTexts autoTexts { "AUTO \xe2\x80\x94 loudness-matched Drive (\xc2\xb1 0.5 LU measured); click or press A to defeat",
                              "Auto loudness compensation" };
const ButtonTexts powerTexts { "POWER \xe2\x80\x94 honest bypass: off passes the input bit-exactly; press B to toggle", "Power" };
const ButtonTexts optionsTexts { "Options \xe2\x80\x94 input calibration, presets, tooltips, keyboard shortcuts; press O", "Options" };
const ButtonTexts prevTexts { "Previous starting point \xe2\x80\x94 load the previous source setting; [ key", "Previous starting point" };
const ButtonTexts presetNameTexts { "Starting points \xe2\x80\x94 choose a source setting, or one you saved; Input Cal stays where you set it",
                                    "Starting points" };
const ButtonTexts nextTexts { "Next starting point \xe2\x80\x94 load the next source setting; ] key", "Next starting point" };

constexpr const char* optionsDescription = "Input calibration, presets, tooltips and the shortcut guide";
constexpr const char* readoutName = "Input and output peak dBFS; power and Auto state";
constexpr const char* editorTitle = "Fyrel Saturator";
constexpr const char* editorDescription = "Saturator: one tuned sound with measured weight, punch, and loudness contracts";

const juce::Colour valueBoxBackground { 0xFF0C0E11 };

/** How the knob and value box of a percentage or a decibel parameter step, drag and snap. */
kivo4::ui::FeelSpec feelFor (bool percentage)
{
    kivo4::ui::FeelSpec spec;
    spec.mode = 1;
    // Percentages step by 5 or 1 and decibels by 0.5 or 0.1; only decibels get a snap step of 1
    // and a detent of radius 0.35 around 0, while percentages get 0 for both.
    spec.steps = percentage ? std::array<double, 2> { 5.0, 1.0 } : std::array<double, 2> { 0.5, 0.1 };
    spec.origin = 0.0;
    spec.fineDrag = 0.1;
    spec.snapStep = percentage ? 0.0 : 1.0;
    spec.snapTolerance = 0.15;
    spec.detentCentre = 0.0;
    spec.detentRadius = percentage ? 0.0 : 0.35;
    return spec;
}

/** Values a hair either side of zero read as zero, never with a minus sign. */
juce::String formatValue (float value, bool percentage)
{
    // For example, 0.04 % is under 0.05 and shows "0.0 %", −0.003 dB is under 0.005 and shows
    // "0.00 dB", and 0.5 dB shows "0.50 dB".
    const auto zeroBelow = percentage ? 0.05f : 0.005f;
    const auto shown = std::abs (value) < zeroBelow ? 0.0f : value;
    return juce::String (shown, percentage ? 1 : 2) + (percentage ? " %" : " dB");
}

void describe (juce::Button& button, const ButtonTexts& texts)
{
    button.setTooltip (text (texts.tooltip));
    button.setTitle (text (texts.title));
    button.setWantsKeyboardFocus (true);
}
} // namespace

FyrelAudioProcessorEditor::FyrelAudioProcessorEditor (FyrelAudioProcessor& owner)
    : juce::AudioProcessorEditor (owner),
      processorRef (owner)
{
    // The destructor detaches glassLook from both buttons again.
    glassLook.setAccent (fyrel::hw::theme::laser, 0.2f);
    optionsButton.setLookAndFeel (&glassLook);
    presetNameButton.setLookAndFeel (&glassLook);

    // Children added later lie above earlier ones, so the coal ring goes first to sit under the
    // Drive knob.
    for (auto* child : std::initializer_list<juce::Component*> { &coal, &driveKnob, &toneKnob, &mixKnob, &outputKnob, &autoButton,
                                                                 &powerButton, &optionsButton, &prevButton, &presetNameButton,
                                                                 &nextButton, &readout })
        addAndMakeVisible (child);

    auto& parameters = processorRef.parameters;
    // These are raw pointers to the live values, read by displayRefresh on every frame for the
    // readout's Power and Auto state.
    powerRaw = parameters.getRawParameterValue ("power");
    autoRaw = parameters.getRawParameterValue ("auto");

    const auto allKnobs = knobs();

    // Knob i is attached to controlRows[i], so knobs() must list the knobs in the table's order.
    for (size_t i = 0; i < allKnobs.size(); ++i)
        sliderAttachments.push_back (std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (
            parameters, controlRows[i].parameterId, *allKnobs[i]));

    autoButton.litStyle = true;
    buttonAttachments.push_back (std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (parameters, "auto", autoButton));
    buttonAttachments.push_back (std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (parameters, "power", powerButton));

    for (size_t i = 0; i < allKnobs.size(); ++i)
    {
        auto& knob = *allKnobs[i];
        const auto* parameter = parameters.getParameter (controlRows[i].parameterId);
        knob.spec = feelFor (controlRows[i].percentage);
        knob.setVelocityModeParameters (1.0, 1, 0.0, false, juce::ModifierKeys::ctrlAltCommandModifiers);
        // The double-click value is the parameter's default, converted from the 0 to 1 range to
        // the parameter's own units.
        knob.setDoubleClickReturnValue (true, parameter->convertFrom0to1 (parameter->getDefaultValue()));
    }

    // This must run before applySizeRules, whose setSize calls resized, which places the boxes.
    buildValueBoxes();

    // A knob gesture closes any value box first: two controls of the window never hold open
    // gestures at once.
    for (auto* knob : allKnobs)
    {
        // Every knob change checks the preset bar's name again.
        knob->onValueChange = [this] { refreshPresetName(); };
        knob->beforeGesture = [this] { closeValueBoxes(); };
    }

    prevButton.onClick = [this] { stepPreset (-1); };
    nextButton.onClick = [this] { stepPreset (1); };
    presetNameButton.onClick = [this] { showPresetMenu(); };

    describe (prevButton, prevTexts);
    describe (nextButton, nextTexts);
    describe (presetNameButton, presetNameTexts);

    readout.setName (readoutName);

    // This sets the preset bar's text once at opening, before any knob has moved.
    refreshPresetName();

    // Loading or changing a user preset adopts its name, and displayRefresh then brings the bar up
    // to date.
    userPresetMenu.onLoaded = [this] (const juce::String&) { adoptUserPresetName(); };
    userPresetMenu.onChanged = [this] { adoptUserPresetName(); };

    optionsButton.onClick = [this] { showOptionsMenu(); };
    buildShortcuts();

    setWantsKeyboardFocus (true);

    for (size_t i = 0; i < allKnobs.size(); ++i)
    {
        allKnobs[i]->setTooltip (text (controlRows[i].knobTooltip));
        allKnobs[i]->setTitle (controlRows[i].knobTitle);
        allKnobs[i]->setWantsKeyboardFocus (true);
    }

    describe (autoButton, autoTexts);
    describe (powerButton, powerTexts);
    describe (optionsButton, optionsTexts);
    optionsButton.setDescription (optionsDescription);

    coal.setName ("coal");

    // Created after the other children, the notice is added last and lies above them all.
    updateNotice = std::make_unique<UpdateNotice> (fyrel::hw::theme::laser);
    addAndMakeVisible (*updateNotice);

    setTitle (editorTitle);
    setDescription (editorDescription);

    // This comes last because its setSize calls resized, which places every child built above, the
    // value boxes and the update notice included.
    applySizeRules();
}

FyrelAudioProcessorEditor::~FyrelAudioProcessorEditor()
{
    // Gestures end first, while the knobs, boxes and attachments still exist.
    endControlGestures();

    // Neither button may keep pointing at glassLook once the editor is gone.
    optionsButton.setLookAndFeel (nullptr);
    presetNameButton.setLookAndFeel (nullptr);
}

void FyrelAudioProcessorEditor::buildValueBoxes()
{
    auto& parameters = processorRef.parameters;
    const auto allKnobs = knobs();

    for (size_t i = 0; i < valueBoxes.size(); ++i)
    {
        const auto& row = controlRows[i];
        const auto percentage = row.percentage;
        const auto tooltip = juce::String (row.displayName) + " " + text ("\xe2\x80\x94") + " click to type an exact "
                             + (percentage ? "percentage" : "dB value") + "; Enter applies, Escape cancels";

        auto box = std::make_unique<kivo4::ui::ParameterValueEntry> (*parameters.getParameter (row.parameterId), row.displayName,
                                                                    tooltip, nullptr);
        box->setColours (valueBoxBackground, fyrel::hw::theme::silk, fyrel::hw::theme::laser);
        box->setFeel (feelFor (percentage));

        auto* knob = allKnobs[i];
        // Starting to use a box ends its own knob's drag, in the same way that a knob closes the
        // boxes.
        box->beforeGesture = [knob] { knob->endInteraction(); };
        // Values are shown through formatValue, and typed text is parsed with the % or dB suffix
        // of its row.
        box->setTextHooks ([percentage] (float value) { return formatValue (value, percentage); },
                           [percentage] (const juce::String& typed)
                           { return kivo4::ui::parseNumberWithSuffix (typed, percentage ? "%" : "dB"); });

        addAndMakeVisible (*box);
        // Boxes are stored by index, so box i matches row i and rectangle i of the layout.
        valueBoxes[i] = std::move (box);
    }
}

void FyrelAudioProcessorEditor::closeValueBoxes()
{
    // Either call below may reach the host, which can delete the editor, so the loop stops as soon
    // as the pointer goes null.
    const juce::Component::SafePointer<FyrelAudioProcessorEditor> alive (this);

    for (auto& box : valueBoxes)
    {
        if (box == nullptr)
            continue;

        // Any gesture the box is still coalescing ends before its edit is cancelled.
        box->getCoalescer().endNow();

        if (alive == nullptr)
            return;

        box->cancelEdit();

        if (alive == nullptr)
            return;
    }
}

void FyrelAudioProcessorEditor::endControlGestures()
{
    // Ending a gesture tells the host, and a host may close the window from that call.
    const juce::Component::SafePointer<FyrelAudioProcessorEditor> alive (this);

    for (auto* knob : knobs())
    {
        knob->endInteraction();

        if (alive == nullptr)
            return;
    }

    // This is reached only if every knob ended its interaction with the editor still alive.
    closeValueBoxes();
}

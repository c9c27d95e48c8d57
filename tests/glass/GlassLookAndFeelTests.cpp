/*
 * Checks the colour scheme, accents, fonts and label drawing that the glass look installs. A table
 * of fixed colours is compared through findColour on a fresh look and again after each setAccent
 * call, so an accent change is seen to reach only the accents and the ids derived from them. Font
 * tests check height, style, typeface and kerning through one helper. Label tests separate labels
 * inside a slider, which get the value styling, from all others, which must match the framework's
 * drawing pixel for pixel.
 */
#include "toolkit/glass/BrandFont.h"
#include "toolkit/glass/GlassLookAndFeel.h"
#include "toolkit/glass/Palette.h"

#include "support/HeadlessWindow.h"
#include "support/ImageProbes.h"

#include <gtest/gtest.h>

namespace
{
using kivo4::glass::GlassLookAndFeel;
namespace glass = kivo4::glass;

// One colour id with the exact ARGB value the look must report for it; the name tags a failing
// check.
struct ColourIdCase
{
    const char* name;
    int id;
    juce::uint32 argb;
};

// Every colour the look installs and that no accent change may touch.
const ColourIdCase fixedColourIds[]{
    {"window background", juce::ResizableWindow::backgroundColourId, 0xFF050608},
    {"label text", juce::Label::textColourId, 0xFFC4CAD3},
    {"label text while editing", juce::Label::textWhenEditingColourId, 0xFFF2F5F8},
    {"slider text box background", juce::Slider::textBoxBackgroundColourId, 0x00000000},
    {"slider text box outline", juce::Slider::textBoxOutlineColourId, 0x00000000},
    {"slider text box text", juce::Slider::textBoxTextColourId, 0xFFF2F5F8},
    {"text editor background", juce::TextEditor::backgroundColourId, 0xFF1B1F26},
    {"text editor outline", juce::TextEditor::outlineColourId, 0x00000000},
    {"text editor focused outline", juce::TextEditor::focusedOutlineColourId, 0x00000000},
    {"text editor text", juce::TextEditor::textColourId, 0xFFF2F5F8},
    {"combo box background", juce::ComboBox::backgroundColourId, 0xFF1B1F26},
    {"combo box outline", juce::ComboBox::outlineColourId, 0x00000000},
    {"combo box text", juce::ComboBox::textColourId, 0xFFC4CAD3},
    {"combo box arrow", juce::ComboBox::arrowColourId, 0xFF79818C},
    {"menu background", juce::PopupMenu::backgroundColourId, 0xFF1B1F26},
    {"menu text", juce::PopupMenu::textColourId, 0xFFC4CAD3},
    {"menu highlighted text", juce::PopupMenu::highlightedTextColourId, 0xFF0B0D11},
};

void expectFixedColourIds (const GlassLookAndFeel& look)
{
    // Whole ARGB values are compared, so a change in alpha alone fails as well as one in colour.
    for (const auto& c : fixedColourIds)
        EXPECT_EQ (look.findColour (c.id).getARGB(), c.argb) << c.name;
}

// The two accents and the colours that follow the first: menu highlight, text selection, caret.
void expectAccents (const GlassLookAndFeel& look, juce::uint32 accent, juce::uint32 accent2)
{
    // The mask keeps only the first accent's RGB; each of the three derived ids ORs it with its
    // own fixed alpha, 0xE6, 0x59 or fully opaque.
    const auto rgb = accent & 0x00FFFFFFu;
    EXPECT_EQ (look.getAccent().getARGB(), accent);
    EXPECT_EQ (look.getAccent2().getARGB(), accent2);
    EXPECT_EQ (look.findColour (juce::PopupMenu::highlightedBackgroundColourId).getARGB(), 0xE6000000u | rgb);
    EXPECT_EQ (look.findColour (juce::TextEditor::highlightColourId).getARGB(), 0x59000000u | rgb);
    EXPECT_EQ (look.findColour (juce::CaretComponent::caretColourId).getARGB(), 0xFF000000u | rgb);
}

TEST (GlassLookAndFeelColours, ConstructorInstallsTheGlassSchemeAndTheWarmAccents)
{
    const GlassLookAndFeel look;

    expectFixedColourIds (look);
    // The second accent is a value of its own, not the first brightened.
    expectAccents (look, 0xFFFF4A2B, 0xFFFF7861);
}

TEST (GlassLookAndFeelColours, SetAccentRecoloursOnlyTheAccentsAndTheirFourIds)
{
    GlassLookAndFeel look;

    // The product's red with the editor's lift: each channel c becomes 255 - (255 - c) / 1.2,
    // truncated; then a panel accent with a larger lift.
    look.setAccent (juce::Colour (0xFFFF1E2D), 0.2f);
    // Traced with the lift formula: red 255 stays 255, green 30 gives 255 - 225 / 1.2 = 67.5,
    // truncated to 67 (0x43), and blue 45 gives 255 - 210 / 1.2 = 80 (0x50), hence 0xFFFF4350.
    expectAccents (look, 0xFFFF1E2D, 0xFFFF4350);
    expectFixedColourIds (look);

    look.setAccent (juce::Colour (0xFF3366CC), 0.35f);
    // With lift 0.35 the divisor is 1.35: 51 gives 103.9, kept as 103 (0x67); 102 gives 141.7,
    // kept as 141 (0x8D); 204 gives 217.2, kept as 217 (0xD9).
    expectAccents (look, 0xFF3366CC, 0xFF678DD9);
    expectFixedColourIds (look);
}

TEST (GlassLookAndFeelColours, SliderTextBoxIsCentredAndClearUntilEdited)
{
    GlassLookAndFeel look;
    look.setAccent (juce::Colour (0xFFFF1E2D), 0.2f);
    juce::Slider slider (juce::Slider::LinearHorizontal, juce::Slider::TextBoxBelow);
    slider.setLookAndFeel (&look);

    // Held in a unique_ptr so the label the look creates is deleted at the end of the test.
    std::unique_ptr<juce::Label> box (look.createSliderTextBox (slider));

    EXPECT_EQ (box->getJustificationType(), juce::Justification (juce::Justification::centred));
    // While idle the box is bright text on a fully transparent background and outline; only while
    // editing does it gain a filled background and an outline in the current accent at alpha 0x99.
    EXPECT_EQ (box->findColour (juce::Label::textColourId).getARGB(), 0xFFF2F5F8u);
    EXPECT_EQ (box->findColour (juce::Label::backgroundColourId).getARGB(), 0u);
    EXPECT_EQ (box->findColour (juce::Label::outlineColourId).getARGB(), 0u);
    EXPECT_EQ (box->findColour (juce::Label::backgroundWhenEditingColourId).getARGB(), 0xFF1B1F26u);
    EXPECT_EQ (box->findColour (juce::Label::outlineWhenEditingColourId).getARGB(), 0x99FF1E2Du);

    // Clears the slider's pointer to the look before the end of scope.
    slider.setLookAndFeel (nullptr);
}

TEST (GlassLookAndFeelValueType, TightOnlyWhenThePropertyIsTrue)
{
    struct Case
    {
        const char* what;
        juce::var property;
        float height;
    };

    // Only true and 1 select the tight 10.5 height; an absent property, false and 0 all give the
    // normal 13.5, so the property is read for its truth value and not merely for its presence.
    const Case cases[]{
        {"absent", juce::var(), 13.5f},
        {"false", false, 13.5f},
        {"true", true, 10.5f},
        {"zero", 0, 13.5f},
        {"one", 1, 10.5f},
    };

    for (const auto& c : cases)
    {
        juce::Component component;

        // A void var stands for the absent case: the property is then never set, rather than set
        // to void.
        if (! c.property.isVoid())
            component.getProperties().set ("k4TightValue", c.property);

        EXPECT_EQ (GlassLookAndFeel::valueTypeFor (component), c.height) << c.what;
    }
}

void expectBrandFont (const juce::Font& font, float height, bool bold, float kerning, const char* what)
{
    // EXPECT_FLOAT_EQ allows rounding in the stored height and kerning, while style and typeface
    // name must match exactly.
    EXPECT_FLOAT_EQ (font.getHeight(), height) << what;
    EXPECT_EQ (font.getTypefaceStyle(), bold ? "Bold" : "Regular") << what;
    EXPECT_EQ (font.getTypefaceName(), juce::Font::getDefaultSansSerifFontName()) << what;
    EXPECT_FLOAT_EQ (font.getExtraKerningFactor(), kerning) << what;
}

TEST (GlassLookAndFeelFonts, ControlsUseTheBrandFontAtTheirOwnSizes)
{
    GlassLookAndFeel look;
    juce::TextButton button ("PRESET");
    juce::ComboBox box;

    // The height of 40 passed in shows the button font ignores it and stays at 10.5.
    expectBrandFont (look.getTextButtonFont (button, 40), 10.5f, true, 0.08f, "text button, whatever its height");
    expectBrandFont (look.getComboBoxFont (box), 10.5f, true, 0.06f, "combo box");
    expectBrandFont (look.getPopupMenuFont(), 13.0f, false, 0.0f, "pop-up menu");
}

TEST (GlassLookAndFeelFonts, SliderLabelsTakeTheValueHeightAndOtherLabelsKeepTheirFont)
{
    GlassLookAndFeel look;

    juce::Slider plain, tight;
    // The tight flag sits on the parent slider, not on the label, yet it decides the label's
    // height.
    tight.getProperties().set ("k4TightValue", true);
    juce::Label inPlain, inTight, loose;
    plain.addChildComponent (inPlain);
    tight.addChildComponent (inTight);

    // An italic serif font at 21 differs from the brand font in every checked property, so any
    // brand styling reaching the loose label would show.
    const juce::Font own (juce::Font::getDefaultSerifFontName(), 21.0f, juce::Font::italic);
    loose.setFont (own);
    inPlain.setFont (own);

    expectBrandFont (look.getLabelFont (inPlain), 13.5f, true, 0.0f, "value label of a slider");
    expectBrandFont (look.getLabelFont (inTight), 10.5f, true, 0.0f, "value label of a tight slider");
    // loose has no parent slider and gets its own font back unchanged, while inPlain, given the
    // same font, is overridden by the value font.
    EXPECT_EQ (look.getLabelFont (loose), own);
}

//==============================================================================
struct SliderLabelFixture : public ::testing::Test
{
    SliderLabelFixture()
    {
        slider.setLookAndFeel (&look);
        slider.setBounds (0, 0, 120, 40);
        label.setText ("-12.0 dB", juce::dontSendNotification);
        label.setBounds (0, 0, 120, 30);
        // Making the label a child of the slider is what routes it through the value-text styling
        // checked below.
        slider.addAndMakeVisible (label);
    }

    ~SliderLabelFixture() override { slider.setLookAndFeel (nullptr); }

    juce::Image drawLabel()
    {
        // Draws through look.drawLabel directly, so the label's position within the slider plays
        // no part in the image.
        return kivo4::testing::render (label.getWidth(), label.getHeight(),
                                       [this] (juce::Graphics& g)
                                       { look.drawLabel (g, label); });
    }

    GlassLookAndFeel look;
    juce::Slider slider;
    juce::Label label;
};

TEST_F (SliderLabelFixture, ValueTextIsBrightAndFadesWhenDisabled)
{
    const auto enabled = drawLabel();
    // Enabled value text reaches full alpha; disabling the slider, not the label, brings the
    // strongest alpha down to 0x66 while the ink keeps the same colour.
    EXPECT_EQ (kivo4::testing::strongestAlpha (enabled), 0xFF);
    EXPECT_TRUE (kivo4::testing::inkIs (enabled, glass::textHi, 0x60));

    slider.setEnabled (false);
    const auto disabled = drawLabel();
    EXPECT_EQ (kivo4::testing::strongestAlpha (disabled), 0x66);
    EXPECT_TRUE (kivo4::testing::inkIs (disabled, glass::textHi, 0x60));
}

TEST_F (SliderLabelFixture, DrawsNothingWhileTheValueIsTyped)
{
    // The slider is put in a headless window before the editor is shown; the assert makes sure
    // editing really started, since otherwise an empty image would prove nothing.
    kivo4::testing::HeadlessWindow window;
    window.addAndMakeVisible (slider);
    label.setEditable (true);
    label.showEditor();
    ASSERT_TRUE (label.isBeingEdited());

    // No inked pixels at all: while the editor is open the label draws none of its own text,
    // background or outline.
    EXPECT_EQ (kivo4::testing::inkedPixelCount (drawLabel()), 0);
}

TEST (GlassLookAndFeelLabels, LabelsOutsideSlidersLookAsTheFrameworkDrawsThem)
{
    GlassLookAndFeel glassLook;
    juce::LookAndFeel_V2 frameworkLook;
    juce::Component parent;
    juce::Label label ("name", "Output");
    label.setBounds (0, 0, 90, 24);
    // Explicit colours make both looks read the same values instead of their own defaults.
    label.setColour (juce::Label::backgroundColourId, juce::Colours::darkblue);
    label.setColour (juce::Label::outlineColourId, juce::Colours::orange);
    label.setColour (juce::Label::textColourId, juce::Colours::white);
    parent.addAndMakeVisible (label);

    // The same label is drawn by each look in turn into a 90 by 24 image matching its bounds.
    const auto drawWith = [&label] (juce::LookAndFeel& lf)
    {
        return kivo4::testing::render (90, 24, [&] (juce::Graphics& g)
                                       { lf.drawLabel (g, label); });
    };

    // Without a parent slider the glass look must produce exactly the pixels of LookAndFeel_V2.
    EXPECT_TRUE (kivo4::testing::samePixels (drawWith (glassLook), drawWith (frameworkLook)));
}
} // namespace

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>

namespace kivo4::glass
{
/** Dresses framework buttons, combo boxes, pop-up menus, sliders, slider labels and slider text
    boxes as dark glass with a warm accent. Each look keeps its own cache of rendered knob caps, so
    repainting a glass slider only draws a cached image and a few strokes. Message thread only. */
class GlassLookAndFeel : public juce::LookAndFeel_V4
{
public:
    /** One entry of the knob-cap cache. An entry whose size is 0 is empty. */
    struct CapSprite
    {
        int size = 0;
        juce::Colour colour;
        juce::Image image;
        float scale = 0.0f;
        std::uint64_t lastUse = 0;
    };

    static constexpr int capCacheSize = 24;

    GlassLookAndFeel();
    ~GlassLookAndFeel() override;

    /** Sets the first accent to the colour and the second to the colour brighter by the lift, and
        recolours the menu highlight, text selection and caret to match. Cached caps are left
        alone: each is rendered again the next time its size is asked for. */
    void setAccent (juce::Colour colour, float lift);

    juce::Colour getAccent() const noexcept { return accent; }
    juce::Colour getAccent2() const noexcept { return accent2; }

    /** The text height of a slider's value: 10.5 when the component's "k4TightValue" property is
        true, else 13.5. */
    static float valueTypeFor (const juce::Component& component);

    /** The cap of this diameter for the current accent, rendered for the display scale. The
        reference stays valid until the next call; draw it at once. */
    const juce::Image& capSpriteFor (int size, float scale);

    /** The cap cache as it stands, for inspection. */
    const std::array<CapSprite, capCacheSize>& getCapSprites() const noexcept { return capSprites; }

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getPopupMenuFont() override;
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void drawLabel (juce::Graphics&, juce::Label&) override;
    juce::Font getLabelFont (juce::Label&) override;
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height,
                           float sliderPos, float minSliderPos, float maxSliderPos,
                           juce::Slider::SliderStyle, juce::Slider&) override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height,
                           float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                           juce::Slider&) override;
    juce::Label* createSliderTextBox (juce::Slider&) override;

private:
    void drawCapCentred (juce::Graphics&, int size, juce::Point<float> centre);

    std::uint64_t spriteUseCounter = 0;
    std::array<CapSprite, capCacheSize> capSprites{};
    juce::Colour accent;
    juce::Colour accent2;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GlassLookAndFeel)
};

namespace detail
{
/** The key under which a cap is cached for an accent: the accent's hue rounded to 24 steps and
    its saturation and brightness to 16 steps each, as an opaque colour. */
juce::Colour capKeyColour (juce::Colour accent);

/** The physical pixels per logical pixel of a context, never below 1. */
float displayScaleOf (juce::Graphics&);
} // namespace detail
} // namespace kivo4::glass

#include "editor/FyrelButton.h"

#include "FyrelAssets.h"
#include "editor/StripAnchors.h"
#include "editor/Theme.h"

namespace fyrel::ui
{
namespace
{
/** The picture for a state: pushed while pressed; otherwise a lit-style button shows its lamp
    while on, and a plain one stands up while on and stays pushed in while off. */
const char* faceFor (bool litStyle, bool on, bool down) noexcept
{
    if (down)
        return "button_down_png";

    if (litStyle)
        return on ? "button_lit_png" : "button_up_png";

    return on ? "button_up_png" : "button_down_png";
}

juce::Image faceImage (const char* name)
{
    int numBytes = 0;
    const auto* bytes = FyrelAssets::getNamedResource (name, numBytes);

    if (bytes == nullptr)
        return {};

    // The framework's image cache keeps each face decoded for every button of the process.
    return juce::ImageCache::getFromMemory (bytes, numBytes);
}

/** The button's face fills 92 % of its width. */
constexpr float faceShare = 0.92f;
} // namespace

FyrelButton::FyrelButton() = default;
FyrelButton::~FyrelButton() = default;

void FyrelButton::focusGained (FocusChangeType)
{
    repaint();
}

void FyrelButton::focusLost (FocusChangeType)
{
    repaint();
}

void FyrelButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto face = faceImage (faceFor (litStyle, getToggleState(), down));
    const auto bounds = getLocalBounds().toFloat();

    if (face.isValid())
    {
        using namespace hw::assets;
        const auto width = (float) face.getWidth();
        const auto height = (float) face.getHeight();
        const auto scale = (0.5f * (float) getWidth() * faceShare) / (buttonFaceRadius * width);
        const juce::Point<float> centre ((float) (getWidth() / 2), (float) (getHeight() / 2));

        const juce::Graphics::ScopedSaveState state (g);
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        g.drawImageTransformed (face, juce::AffineTransform::translation (-buttonCentreX * width, -buttonCentreY * height)
                                          .scaled (scale)
                                          .translated (centre));
    }

    if (highlighted && ! down)
    {
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x0A));
        g.fillEllipse (bounds.reduced (2.0f));
    }

    if (hasKeyboardFocus (false))
    {
        g.setColour (hw::theme::silk);
        g.drawRoundedRectangle (bounds.reduced (0.7f), 3.0f, 1.3f);
    }

    if (! isEnabled())
    {
        g.setColour (hw::theme::plate.withAlpha ((juce::uint8) 0x99));
        g.fillEllipse (bounds);
    }
}
} // namespace fyrel::ui

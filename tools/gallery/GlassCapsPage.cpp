#include "Gallery.h"

#include "toolkit/glass/GlassLookAndFeel.h"
#include "toolkit/glass/Palette.h"

// The knob caps as the look caches them: one row of sizes per accent, drawn the way a slider
// draws its cap, at the page's display scale.

namespace
{
struct Accent
{
    const char* name;
    juce::Colour colour;
};

juce::Image renderCapsPage (float scale)
{
    kivo4::glass::GlassLookAndFeel look;
    gallery::Board board ("Knob caps");

    const Accent accents[]{
        {"toolkit orange accent", kivo4::colours::accent},
        {"product red accent", juce::Colour (0xFFFF1E2D)},
        {"cyan accent", kivo4::theme::accentFamily::eq},
    };

    for (const auto& accent : accents)
    {
        board.section (accent.name, {96, 96});

        for (const auto size : {6, 10, 12, 16, 20, 24, 32, 48, 64})
        {
            board.add (juce::String (size) + " px", [&look, accent, size] (juce::Graphics& g)
                       {
                           look.setAccent (accent.colour, 0.2f);
                           const auto displayScale = kivo4::glass::detail::displayScaleOf (g);
                           const auto& cap = look.capSpriteFor (size, displayScale);
                           const auto side = (float) cap.getWidth() / displayScale;
                           g.drawImage (cap, juce::Rectangle<float> (side, side).withCentre ({ 48.0f, 48.0f })); });
        }
    }

    return board.render (scale);
}

const gallery::PageRegistration capsPage{"glass-caps", {1.0f, 2.0f}, renderCapsPage};
} // namespace

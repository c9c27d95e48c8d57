/*
 * Builds the list of every embedded picture as a file name paired with a deferred renderer.
 * catalogue() adds single pictures directly and uses addStrip for film strips, whose frames are
 * spread evenly over 0 to 1 and then mapped onto each family's own parameter. Nothing is drawn
 * until a caller invokes an entry's render, so building the list costs nothing and each picture
 * can be rendered on its own.
 */
#include "Catalogue.h"

#include "ButtonArt.h"
#include "CoalArt.h"
#include "KnobArt.h"
#include "LogoArt.h"

namespace fyrel::artwork
{
namespace
{
// Pixel sizes of the families: the widgets' placement rules are worked out for them.
constexpr int buttonSize = 256;
constexpr int heroSize = 512;
constexpr int smallSize = 384;
constexpr int coalSize = 512;
constexpr int logoWidth = 394, logoHeight = 96;

constexpr int heroPositions = 91;
constexpr int smallPositions = 61;
constexpr int coalLevels = 21;

// A knob's travel is the 270 degrees of the plate's dial scales, from lower left through the top
// to lower right.
constexpr float travelStart = -0.75f * juce::MathConstants<float>::pi;
// Position 0 gives -0.75π (lower left) and position 1 gives +0.75π (lower right); the midpoint
// lands at 0, straight up.
constexpr float travel = 1.5f * juce::MathConstants<float>::pi;

juce::String frameName (const char* family, int frame)
{
    // Pads the frame number to three digits, so frame 7 of the large knob becomes
    // "knob_hero_007.png" and names sort in frame order.
    return juce::String (family) + "_" + juce::String (frame).paddedLeft ('0', 3) + ".png";
}

void addStrip (std::vector<Artwork>& list, const char* family, int frames, const std::function<juce::Image (float)>& renderAt)
{
    for (int frame = 0; frame < frames; ++frame)
    {
        // The first frame gets 0 and the last exactly 1. For example, frame 10 of the 21 coal
        // levels gives glow 0.5, and frame 45 of the 91 large-knob frames gives position 0.5,
        // which is turn 0.
        const auto position = (float) frame / (float) (frames - 1);
        // Both renderAt and the position are captured by value, so each entry keeps working after
        // addStrip returns and renders only when called.
        list.push_back ({frameName (family, frame), [renderAt, position]
                         { return renderAt (position); }});
    }
}
} // namespace

std::vector<Artwork> catalogue()
{
    std::vector<Artwork> list;

    list.push_back ({"button_down.png", []
                     { return renderButton (ButtonFace::down, buttonSize); }});
    list.push_back ({"button_lit.png", []
                     { return renderButton (ButtonFace::lit, buttonSize); }});
    list.push_back ({"button_up.png", []
                     { return renderButton (ButtonFace::up, buttonSize); }});

    addStrip (list, "coal", coalLevels, [] (float glow)
              { return renderCoalRing (coalSize, glow); });

    list.push_back ({"collar_hero.png", []
                     { return renderCollar (heroSize); }});
    list.push_back ({"collar_small.png", []
                     { return renderCollar (smallSize); }});

    addStrip (list, "knob_hero", heroPositions, [] (float position)
              { return renderKnob (KnobKind::hero, heroSize, travelStart + travel * position); });
    addStrip (list, "knob_small", smallPositions, [] (float position)
              { return renderKnob (KnobKind::small, smallSize, travelStart + travel * position); });

    list.push_back ({"logo.png", []
                     { return renderMakerLogo (logoWidth, logoHeight); }});

    return list;
}
} // namespace fyrel::artwork

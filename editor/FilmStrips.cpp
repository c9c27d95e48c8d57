#include "editor/FilmStrips.h"

#include "editor/StripAnchors.h"
#include "editor/StripCache.h"

#include <algorithm>
#include <cmath>

namespace fyrel::hw::assets
{
namespace
{
constexpr int heroFrames = 91;
constexpr int smallFrames = 61;
constexpr int coalFrames = 21;

// Decoded frames kept per strip: fewer than a strip holds, enough for the positions a knob passes
// through while it is turned back and forth. The three small knobs of every window share theirs.
constexpr size_t heroSlots = 24;
constexpr size_t smallSlots = 16;
constexpr size_t coalSlots = 8;
} // namespace

int frameFor (float proportion, int frames) noexcept
{
    const auto last = frames - 1;
    const auto nearest = std::lroundf (proportion * (float) last);
    return (int) std::clamp<long> (nearest, 0, last);
}

juce::Image knobFrame (bool hero, float proportion)
{
    // Both knob caches are made together, at the first call.
    static detail::StripCache<heroSlots> heroCache;
    static detail::StripCache<smallSlots> smallCache;

    if (hero)
        return heroCache.frame (frameFor (proportion, heroFrames), "knob_hero_");

    return smallCache.frame (frameFor (proportion, smallFrames), "knob_small_");
}

juce::Image coalFrame (float level)
{
    static detail::StripCache<coalSlots> cache;
    return cache.frame (frameFor (level, coalFrames), "coal_");
}

StripPlace stripPlaceIn (int width, int height) noexcept
{
    return {{(float) (width / 2), (float) (height / 2)}, (float) width / 3.0f};
}

juce::AffineTransform stripTransform (const juce::Image& frame, StripPlace place) noexcept
{
    const auto width = (float) frame.getWidth();
    const auto height = (float) frame.getHeight();
    const auto scale = place.radius / (stripFaceRadius * width);

    return juce::AffineTransform::translation (-stripCentreX * width, -stripCentreY * height)
        .scaled (scale)
        .translated (place.centre);
}

void drawStripFrame (juce::Graphics& g, const juce::Image& frame, StripPlace place)
{
    if (! frame.isValid())
        return;

    const juce::Graphics::ScopedSaveState state (g);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImageTransformed (frame, stripTransform (frame, place));
}
} // namespace fyrel::hw::assets

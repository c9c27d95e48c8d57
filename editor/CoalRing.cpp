/*
 * Draws the ring as one frame of its film strip and lets every mouse click pass through it.
 */
#include "editor/CoalRing.h"

#include "editor/FilmStrips.h"

namespace fyrel::ui
{
namespace
{
constexpr float glowSteps = 20.0f;
} // namespace

CoalRing::CoalRing()
{
    setInterceptsMouseClicks (false, false);
}

CoalRing::~CoalRing() = default;

void CoalRing::paint (juce::Graphics& g)
{
    // Frame n of 0 to 20 becomes n / 20, which coalFrame maps back to strip frame n; for example,
    // 7 becomes 0.35, then 0.35 × 20 = 7.
    hw::assets::drawStripFrame (g, hw::assets::coalFrame ((float) frame / glowSteps), hw::assets::stripPlaceIn (getWidth(), getHeight()));
}
} // namespace fyrel::ui

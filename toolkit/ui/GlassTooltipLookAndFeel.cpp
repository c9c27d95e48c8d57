#include "toolkit/ui/GlassTooltipLookAndFeel.h"

#include "toolkit/ui/GlassCard.h"
#include "toolkit/ui/TooltipLayout.h"

#include <cmath>

namespace kivo4::ui
{
namespace
{
constexpr int paddingX = 24; // 12 either side of the text
constexpr int paddingY = 18;
constexpr float textLeft = 12.5f;
constexpr float textTop = 9.5f;
constexpr float cornerSize = 7.0f;
constexpr float sheenInset = 4.2f;

// The card keeps clear of the pointer: further on the side the pointer's arrow covers.
constexpr int gapRightOfMouse = 18;
constexpr int gapLeftOfMouse = 12;
constexpr int gapBelowMouse = 22;
constexpr int gapAboveMouse = 8;

/** The start of a card of the given length beside the mouse along one axis: before the mouse
    once it is past the area's centre, after it otherwise, then moved back inside the area, whose
    start wins when the card is longer than the area. */
int placeBesideMouse (int mouse, int areaStart, int areaLength, int naturalLength, int cardLength,
                      int gapAfter, int gapBefore)
{
    const auto centre = areaStart + areaLength / 2;
    const auto start = mouse > centre ? mouse - naturalLength - gapBefore : mouse + gapAfter;
    const auto lastStart = areaStart + std::max (0, areaLength - cardLength);
    return std::max (areaStart, std::min (start, lastStart));
}
} // namespace

GlassTooltipLookAndFeel::~GlassTooltipLookAndFeel() = default;

juce::Rectangle<int> GlassTooltipLookAndFeel::getTooltipBounds (const juce::String& tipText,
                                                                juce::Point<int> mousePosition,
                                                                juce::Rectangle<int> parentArea)
{
    const auto layout = detail::makeTooltipLayout (tipText, wrapWidth);
    const auto naturalWidth = (int) std::ceil (layout.getWidth()) + paddingX;
    const auto naturalHeight = (int) std::ceil (layout.getHeight()) + paddingY;
    const auto width = std::min (naturalWidth, parentArea.getWidth());
    const auto height = std::min (naturalHeight, parentArea.getHeight());

    return {placeBesideMouse (mousePosition.x, parentArea.getX(), parentArea.getWidth(),
                              naturalWidth, width, gapRightOfMouse, gapLeftOfMouse),
            placeBesideMouse (mousePosition.y, parentArea.getY(), parentArea.getHeight(),
                              naturalHeight, height, gapBelowMouse, gapAboveMouse),
            width, height};
}

void GlassTooltipLookAndFeel::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    const juce::Rectangle<float> card (0.5f, 0.5f, std::max (0.0f, (float) width - 1.0f),
                                       std::max (0.0f, (float) height - 1.0f));
    detail::paintGlassCard (g, card, cornerSize, sheenInset);

    // The text gets the whole width the card was sized for. Laid out even a pixel narrower than
    // it was measured, its widest line would push its last word onto a line the card has no
    // room for, and that word would be cut off.
    const auto textWidth = std::max (0.0f, (float) width - (float) paddingX);
    const auto textHeight = std::max (0.0f, card.getHeight() - (float) paddingY);
    detail::makeTooltipLayout (text, textWidth).draw (g, {textLeft, textTop, textWidth, textHeight});
}
} // namespace kivo4::ui

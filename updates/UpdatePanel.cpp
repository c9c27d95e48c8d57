/*
 * Draws the update panel and places its two buttons inside a band 78 px tall, set 26 px in from
 * the edges. The owner sets shown and showUpdate, then calls resized and repaint; paint picks its
 * heading and sentence from those two, and resized places the buttons only while showUpdate holds.
 * Download hands downloadPage to openPage, which starts as openInBrowser and can be replaced;
 * Later runs onDismiss.
 */
#include "updates/UpdatePanel.h"

#include "toolkit/glass/BrandFont.h"
#include "toolkit/glass/Palette.h"
#include "updates/BrowserLauncher.h"
#include "updates/ServiceAddresses.h"

namespace quarle::updates
{
namespace
{
constexpr int inset = 26;
constexpr int bandHeight = 78;
constexpr int headingHeight = 14, sentenceTop = 40, sentenceHeight = 18;
constexpr int buttonRowOffset = 38, buttonHeight = 30, buttonGap = 10, widestLater = 110;
} // namespace

UpdatePanel::UpdatePanel (juce::Colour accentColour)
    : accent (accentColour), openPage (openInBrowser)
{
    look.setAccent (accent, 0.35f);
    // Cleared again in the destructor, before the member look is destroyed.
    setLookAndFeel (&look);

    addChildComponent (downloadButton);
    addChildComponent (laterButton);

    downloadButton.onClick = [this]
    {
        // openPage and onDismiss are public and may be emptied, so each is checked before it is
        // called.
        if (openPage)
            openPage (downloadPage());
    };

    laterButton.onClick = [this]
    {
        if (onDismiss)
            onDismiss();
    };
}

UpdatePanel::~UpdatePanel()
{
    setLookAndFeel (nullptr);
}

juce::URL UpdatePanel::downloadPage() const
{
    // The page comes from the network: anything but a web address would make the Download
    // button open a file or start a program of the service's choosing.
    if (shown.page.isNotEmpty() && isWebAddress (shown.page))
        return juce::URL (shown.page);

    // The fallback is the maker's site from the build settings with "/downloads" added.
    return juce::URL (juce::String (makerWebSite) + "/downloads");
}

void UpdatePanel::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();

    g.setColour (accent.withAlpha ((juce::uint8) 0x1A));
    // A faint accent glow 2 px wider on each side than the panel body, drawn first so the body
    // covers all but its rim.
    g.fillRoundedRectangle ({ -2.0f, -2.0f, std::max (w + 4.0f, 0.0f), std::max (h + 4.0f, 0.0f) }, 20.0f);
    g.setColour (kivo4::glass::glassBg);
    g.fillRoundedRectangle ({ 0.0f, 0.0f, w, h }, 18.0f);
    g.setColour (kivo4::glass::line);
    g.drawRoundedRectangle ({ 0.5f, 0.5f, std::max (w - 1.0f, 0.0f), std::max (h - 1.0f, 0.0f) }, 18.0f, 1.0f);

    // Once Later has dismissed the version, or a newer answer no longer names one, the open
    // panel says so quietly rather than standing empty.
    const auto heading = showUpdate ? juce::String ("UPDATE AVAILABLE") : juce::String ("NO UPDATE PENDING");
    const auto sentence = showUpdate ? "Version " + shown.latest + " is available. You have " + shown.currentVersion + "."
                                     : "You have " + shown.currentVersion + ". Click outside this panel to close it.";

    // Clamped at zero for panels smaller than both insets.
    const auto cw = std::max (getWidth() - 2 * inset, 0), ch = std::max (getHeight() - 2 * inset, 0);
    // With the 130 px panel, ch is 78, so the band is exactly 78 tall.
    auto band = juce::Rectangle<int> (inset, inset, cw, std::min (bandHeight, ch));

    g.setColour (showUpdate ? accent : kivo4::glass::textDim);
    g.setFont (kivo4::brandFont (9.5f, true).withExtraKerningFactor (0.2f));
    g.drawText (heading, band.removeFromTop (std::min (headingHeight, band.getHeight())), juce::Justification::topLeft, true);

    // 40 - 26 - 14 trims nothing, so the sentence starts right under the heading at y 40 and ends
    // by y 58.
    band = band.withTrimmedTop (sentenceTop - inset - headingHeight);
    g.setColour (kivo4::glass::textHi);
    g.setFont (kivo4::brandFont (13.0f, false));
    g.drawText (sentence, band.removeFromTop (std::min (sentenceHeight, band.getHeight())), juce::Justification::topLeft, true);
}

void UpdatePanel::resized()
{
    // Hidden buttons are left where they last were.
    if (! showUpdate)
        return;

    const auto cw = std::max (getWidth() - 2 * inset, 0), ch = std::max (getHeight() - 2 * inset, 0);
    const auto band = juce::Rectangle<int> (inset, inset, cw, std::min (bandHeight, ch));
    // The row starts 38 px into the band, at y 64, and is min(30, 78 - 38) = 30 tall.
    const auto row = band.withTrimmedTop (std::min (buttonRowOffset, band.getHeight())).withHeight (
        std::min (buttonHeight, std::max (band.getHeight() - buttonRowOffset, 0)));

    // For a 420 px panel, cw is 368, half 179: Download takes 179, the gap 10, and Later min(179,
    // 179, 110) = 110.
    const auto half = (cw - buttonGap) / 2;
    const auto dw = std::min (cw, half);
    const auto gap = std::min (cw - dw, buttonGap);
    downloadButton.setBounds (inset, row.getY(), dw, row.getHeight());
    laterButton.setBounds (inset + dw + gap, row.getY(), std::min ({ half, cw - dw - gap, widestLater }), row.getHeight());
}
} // namespace quarle::updates

/*
 * Links the shared update checker to the window. A timer and the checker's change messages both
 * lead to syncChip, which turns the checker's snapshot into the state of the chip and the panel.
 * The chip opens the panel, and the panel's Later button stores a dismissed version in the user
 * settings. syncChip builds a signature of what it would show and returns early when it matches
 * the last one, so the 333 ms tick costs little; change messages and dismiss clear the signature
 * to force a full refresh. The notice lets clicks through except while the panel is open.
 */
#include "updates/UpdateNotice.h"

#include "plugin/ProductIdentity.h"
#include "updates/ServiceAddresses.h"
#include "updates/VersionCompare.h"

namespace
{
constexpr int tickMs = 333;
constexpr juce::uint8 dimmingAlpha = 0x8C;

/** The chip's place when the window gives none: the top right corner. */
juce::Rectangle<int> defaultChipBounds (int width)
{
    // 118 by 24, 12 px from the top and from the right edge: in a notice 600 wide it starts at x
    // 470.
    return { width - 130, 12, 118, 24 };
}

/** The panel holds its 78 px band between 26 px insets and nothing more. */
constexpr int panelHeight = 130;

/** 320 wide below 400, else 80 narrower than the notice, up to 460. */
int panelWidthFor (int width)
{
    // A notice 300 wide gets 320, 500 gets 420, and anything from 540 up gets 460.
    return width < 400 ? 320 : std::min (width, 540) - 80;
}
} // namespace

UpdateNotice::UpdateNotice (juce::Colour accentColour)
    : accent (accentColour)
{
    chip.colour = accent;
    chip.onClick = [this] { openPanel(); };

    // Not the notice itself but its children take clicks, so the chip still works while the rest
    // of the window gets its own clicks.
    setInterceptsMouseClicks (false, true);
    addChildComponent (chip);

    panel = std::make_unique<quarle::updates::UpdatePanel> (accent);
    panel->onDismiss = [this] { dismiss(); };
    addChildComponent (*panel);

    checker->configure (fyrel::productCode, fyrel::productVersion, quarle::updates::updateEndpoint, fyrel::productName);
    checker->addChangeListener (this);
    startTimer (tickMs);
    // chipSignature is still empty here, so this first call always applies the checker's current
    // result.
    syncChip();
}

UpdateNotice::~UpdateNotice()
{
    stopTimer();
    checker->removeChangeListener (this);
}

void UpdateNotice::setChipBounds (juce::Rectangle<int> area)
{
    chipBounds = area;
    resized();
}

void UpdateNotice::timerCallback()
{
    syncChip();

    if (isShowing())
        checker->requestCheck();
}

void UpdateNotice::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // The signature holds only the offered version and the dismissal, so without this reset a new
    // answer with the same version would not reach the panel's shown copy.
    chipSignature.reset();
    syncChip();
}

juce::String UpdateNotice::dismissedVersion()
{
    auto* stored = checker->settings->getUserSettings();
    return stored != nullptr ? stored->getValue (checker->key ("dismissed")) : juce::String();
}

void UpdateNotice::syncChip()
{
    const auto s = checker->snapshot();
    const auto available = s.latest.isNotEmpty() && s.currentVersion.isNotEmpty()
                           && quarle::updates::compareVersions (s.latest, s.currentVersion) > 0;
    const auto dismissed = available && dismissedVersion() == s.latest;
    // Version 0.3.0 offered gives "0.3.0", dismissed gives "0.3.0!", and nothing newer gives an
    // empty signature.
    const auto signature = (available ? s.latest : juce::String()) + (dismissed ? "!" : "");

    if (chipSignature.has_value() && *chipSignature == signature)
        return;

    chipSignature = signature;

    panel->shown = s;
    panel->showUpdate = available && ! dismissed;
    const auto downloadText = "Download " + s.latest;

    if (panel->downloadButton.getButtonText() != downloadText)
        panel->downloadButton.setButtonText (downloadText);

    panel->downloadButton.setVisible (panel->showUpdate);
    panel->laterButton.setVisible (panel->showUpdate);
    panel->resized();
    panel->repaint();

    // While hidden the chip keeps its last text.
    if (panel->showUpdate)
        chip.text = "UPDATE " + s.latest;

    chip.colour = accent;
    chip.setVisible (panel->showUpdate);
    chip.repaint();
}

void UpdateNotice::dismiss()
{
    const auto s = checker->snapshot();

    // Nothing is stored without settings or without a known version.
    if (auto* stored = checker->settings->getUserSettings(); stored != nullptr && s.latest.isNotEmpty())
    {
        stored->setValue (checker->key ("dismissed"), s.latest);
        stored->saveIfNeeded();
    }

    // Forces the refresh so the chip hides and an open panel switches to its quiet line at once.
    chipSignature.reset();
    syncChip();
}

void UpdateNotice::openPanel()
{
    panel->setVisible (true);
    panelOpen = true;
    // Now the whole notice takes clicks, so a click on the dimmed area reaches mouseDown.
    setInterceptsMouseClicks (true, true);
    resized();
    repaint();
}

void UpdateNotice::closePanel()
{
    panel->setVisible (false);
    panelOpen = false;
    setInterceptsMouseClicks (false, true);
    repaint();
}

void UpdateNotice::mouseDown (const juce::MouseEvent& event)
{
    if (panelOpen && ! panel->getBounds().contains (event.getPosition()))
        closePanel();
}

void UpdateNotice::paint (juce::Graphics& g)
{
    if (panelOpen)
        g.fillAll (juce::Colours::black.withAlpha (dimmingAlpha));
}

void UpdateNotice::resized()
{
    const auto w = getWidth(), h = getHeight();
    // An area with no width or no height means the default place.
    chip.setBounds (chipBounds.getWidth() > 0 && chipBounds.getHeight() > 0 ? chipBounds : defaultChipBounds (w));

    const auto panelWidth = panelWidthFor (w);
    // Centred: a 600 by 400 notice puts the 460 by 130 panel at 70, 135.
    panel->setBounds (w / 2 - panelWidth / 2, h / 2 - panelHeight / 2, panelWidth, panelHeight);
}

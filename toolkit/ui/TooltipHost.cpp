/*
 * Owns a tooltip window that exists only while tooltips are shown, and builds options-menu items
 * that read and write flags in a settings file shared through a shared resource pointer.
 * whileAlive wraps every item's action, so a click that arrives after the host or its owner has
 * gone does nothing.
 */
#include "toolkit/ui/TooltipHost.h"

namespace kivo4::ui
{
TooltipHost::TooltipHost (juce::Component* ownerComponent, int tipDelayMs) :
    owner (ownerComponent),
    delayMs (tipDelayMs)
{
    setTooltipsShown (settings->getFlag (detail::showTooltipsSetting));
}

// The window goes before the settings file is released (members die in reverse order).
TooltipHost::~TooltipHost() = default;

void TooltipHost::setTooltipsShown (bool shown)
{
    // Turning tooltips off destroys the window outright, and turning them on again builds a new
    // one with the same owner and delay.
    if (! shown)
        window.reset();
    else if (window == nullptr)
        window = std::make_unique<GlassTooltipWindow> (owner, delayMs);
}

std::function<void()> TooltipHost::whileAlive (std::function<void (TooltipHost&)> action)
{
    // The host is tracked through a weak reference and the owner through a safe pointer, so both
    // checks notice deletion; the action is moved into the returned function.
    return [host = juce::WeakReference<TooltipHost> (this),
            ownerStillThere = juce::Component::SafePointer<juce::Component> (owner),
            action = std::move (action)]
    {
        if (host != nullptr && ownerStillThere != nullptr)
            action (*host);
    };
}

void TooltipHost::toggleTooltips()
{
    // The item follows this window, not the setting: a second window opened before the setting
    // changed keeps its own state, and its item must switch what it shows.
    const auto shown = window == nullptr;
    settings->setFlag (detail::showTooltipsSetting, shown);
    setTooltipsShown (shown);
}

void TooltipHost::addOptionsSection (juce::PopupMenu& menu)
{
    menu.addSectionHeader ("OPTIONS");

    menu.addItem (juce::PopupMenu::Item ("Show tooltips")
                      .setTicked (window != nullptr)
                      .setAction (whileAlive ([] (TooltipHost& host)
                                              { host.toggleTooltips(); })));

    // The flag is read when the menu is built, so a click stores the opposite of that reading, not
    // of whatever the file holds when the click comes.
    const auto checking = settings->getFlag (detail::checkForUpdatesSetting);
    auto toggleChecking = [checking] (TooltipHost& host)
    {
        host.settings->setFlag (detail::checkForUpdatesSetting, ! checking);
    };

    menu.addItem (juce::PopupMenu::Item ("Check for updates")
                      .setTicked (checking)
                      .setAction (whileAlive (std::move (toggleChecking))));
}

void TooltipHost::addReduceEffectsOption (juce::PopupMenu& menu, std::function<void (bool)> onChange)
{
    const auto reduced = settings->getFlag (detail::reduceVisualEffectsSetting);
    auto toggleReduced = [reduced, onChange = std::move (onChange)] (TooltipHost& host)
    {
        host.settings->setFlag (detail::reduceVisualEffectsSetting, ! reduced);

        if (onChange)
            onChange (! reduced);
    };

    menu.addItem (juce::PopupMenu::Item ("Reduce visual effects")
                      .setTicked (reduced)
                      .setAction (whileAlive (std::move (toggleReduced))));
}

void TooltipHost::addShortcutsItem (juce::PopupMenu& menu, std::function<void()> showShortcuts)
{
    // The host argument goes unused, but the wrapper still keeps the function from running once
    // the owner is gone.
    auto show = [showShortcuts = std::move (showShortcuts)] (TooltipHost&)
    {
        if (showShortcuts)
            showShortcuts();
    };

    menu.addItem (juce::PopupMenu::Item (juce::String (juce::CharPointer_UTF8 ("Keyboard shortcuts\xe2\x80\xa6")))
                      .setAction (whileAlive (std::move (show))));
}
} // namespace kivo4::ui

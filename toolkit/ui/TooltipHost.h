#pragma once

#include "toolkit/ui/GlassTooltipWindow.h"
#include "toolkit/ui/SharedSettingsFile.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace kivo4::ui
{
/** A window's tooltips and its share of the user options. It shows glass tooltips inside the
    owner while the "showTooltips" setting is on (read once, when the host is built), and adds the
    user options to the owner's options menu: each item stores its setting and saves the file at
    once, and does nothing once the owner is gone. Message thread only. */
class TooltipHost
{
public:
    /** The owner is the component whose tips show and the parent of the tooltip window; it must
        outlive the host. delayMs is how long the mouse must rest before a tip shows. */
    TooltipHost (juce::Component* owner, int delayMs);
    ~TooltipHost();

    /** The "OPTIONS" heading, then "Show tooltips" and "Check for updates". */
    void addOptionsSection (juce::PopupMenu& menu);

    /** "Reduce visual effects"; the function hears the new setting once it is stored. */
    void addReduceEffectsOption (juce::PopupMenu& menu, std::function<void (bool)> onChange);

    /** "Keyboard shortcuts…", which runs the function. */
    void addShortcutsItem (juce::PopupMenu& menu, std::function<void()> showShortcuts);

    /** The tooltip window while tooltips are on, else null. */
    GlassTooltipWindow* getTooltipWindow() const noexcept { return window.get(); }

private:
    /** Wraps a menu action so that it runs only while both the host and its owner still exist. */
    std::function<void()> whileAlive (std::function<void (TooltipHost&)> action);

    void setTooltipsShown (bool shown);
    void toggleTooltips();

    juce::Component* owner;
    int delayMs;
    juce::SharedResourcePointer<detail::SharedSettingsFile> settings;
    std::unique_ptr<GlassTooltipWindow> window;

    JUCE_DECLARE_WEAK_REFERENCEABLE (TooltipHost)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TooltipHost)
};
} // namespace kivo4::ui

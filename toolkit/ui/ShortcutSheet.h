#pragma once

#include "toolkit/ui/ShortcutSet.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace kivo4::ui
{
/** An overlay that lists a shortcut set on a glass card over the dimmed window: each key label as
    key caps and plain words, then what the row does, under upper-case section headings. It fills
    the component it was shown in, follows its size, and closes (hides) itself on Escape or on a
    click outside the card. It never runs a row. Message thread only. */
class ShortcutSheet : public juce::Component,
                      public juce::SettableTooltipClient
{
public:
    /** The scrolling list inside the card. */
    class ListComponent : public juce::Component
    {
    public:
        ListComponent() = default;
        ~ListComponent() override;

        void paint (juce::Graphics& g) override;

        /** The sheet's own copy of the set's rows. */
        std::vector<ShortcutSet::Row> rows;

        /** Where the descriptions start: wide enough for the widest key label, within limits. */
        int keyColumnWidth = 150;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ListComponent)
    };

    static constexpr int scrollBarThickness = 8;

    ~ShortcutSheet() override;

    /** Shows the set's rows over the parent, creating the sheet in holder on first use and reusing
        it afterwards; the sheet takes the keyboard focus. */
    static void show (juce::Component& parent, std::unique_ptr<ShortcutSheet>& holder, const ShortcutSet& set);

    /** Hides the sheet, then tells onClose. Owners that handle keys while the sheet shows close it
        through here, as the sheet does itself. */
    void close();

    /** Called after the sheet has hidden itself. The sheet may be destroyed from here. */
    std::function<void()> onClose;

    /** The card, in the sheet's coordinates. */
    juce::Rectangle<int> getCardBounds() const noexcept { return card; }

    juce::Viewport& getViewport() noexcept { return viewport; }
    const juce::Viewport& getViewport() const noexcept { return viewport; }
    const ListComponent& getList() const noexcept { return list; }

    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;
    void parentSizeChanged() override;

private:
    ShortcutSheet();

    juce::Rectangle<int> card;
    juce::Viewport viewport;
    ListComponent list;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ShortcutSheet)
};
} // namespace kivo4::ui

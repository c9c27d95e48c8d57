#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace kivo4::ui
{
/** A window's keyboard shortcuts, grouped in sections: the same rows run the keys and fill the
    shortcut sheet. Rows without key presses only document a mouse or wheel gesture. */
class ShortcutSet
{
public:
    struct Row
    {
        /** The label in the sheet's key column: tokens separated by single spaces. */
        juce::String keys;
        juce::String description;
        juce::String section;
        juce::Array<juce::KeyPress> keyPresses;
        std::function<void()> action;
    };

    /** Adds a row run by one press, labelled with the press's modifiers and key ("CMD SHIFT S"). */
    ShortcutSet& add (const juce::KeyPress& press, const juce::String& description, std::function<void()> action);

    /** Adds a row with a label of the owner's own; presses may be empty for a gesture row. */
    ShortcutSet& add (juce::Array<juce::KeyPress> presses, const juce::String& keys,
                      const juce::String& description, std::function<void()> action);

    /** Runs the first row, in the order added, that has an action and a press equal to this one
        by the framework's key-press equality (same modifiers; letters in either case). True when
        a row ran. */
    bool perform (const juce::KeyPress& press) const;

    /** The label the one-press form of add gives a press. */
    static juce::String keyLabelFor (const juce::KeyPress& press);

    /** The keyboard modifiers alone as that label names them ("CTRL SHIFT"); empty for none. */
    static juce::String modifierLabelFor (const juce::ModifierKeys& modifiers);

    /** The section title that rows added from now on receive. */
    juce::String currentSection;

    std::vector<Row> rows;
};
} // namespace kivo4::ui

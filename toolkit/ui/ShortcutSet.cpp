/*
 * Turns key presses into the upper-case labels shown in the shortcut sheet and runs whichever row
 * a press matches. The one-press add builds its label with keyLabelFor, which joins the modifier
 * words to the key word with single spaces, then hands over to the general add. That add appends a
 * Row stamped with the currentSection of the moment, so the section must be set before the rows it
 * heads are added. perform scans the rows in the order they were added.
 */
#include "toolkit/ui/ShortcutSet.h"

#include <utility>

namespace kivo4::ui
{
namespace
{
struct KeyWord
{
    int keyCode;
    const char* word;
};

// Keys whose own character would be invisible or meaningless in a key cap.
const KeyWord namedKeys[] = {
    {juce::KeyPress::tabKey, "TAB"},
    {juce::KeyPress::returnKey, "ENTER"},
    {juce::KeyPress::escapeKey, "ESC"},
    {juce::KeyPress::spaceKey, "SPACE"},
    {juce::KeyPress::backspaceKey, "DELETE"},
    {juce::KeyPress::deleteKey, "DELETE"},
    {juce::KeyPress::upKey, "UP"},
    {juce::KeyPress::downKey, "DOWN"},
    {juce::KeyPress::leftKey, "LEFT"},
    {juce::KeyPress::rightKey, "RIGHT"},
};

// Off Apple platforms the command modifier is the control key itself; naming it twice would
// show a key the keyboard doesn't have.
constexpr bool commandIsItsOwnKey = juce::ModifierKeys::commandModifier != juce::ModifierKeys::ctrlModifier;

// Looks up the named-key table first, so Return reads "ENTER" rather than an invisible character.
// Next comes the press's own text character when it is printable and not a space (33 and up), then
// the key code itself when it lies in printable ASCII. Anything else falls back to the framework's
// own description.
juce::String keyWordFor (const juce::KeyPress& press)
{
    const auto code = press.getKeyCode();

    for (const auto& named : namedKeys)
        if (named.keyCode == code)
            return named.word;

    const auto character = press.getTextCharacter();

    if (character >= 33)
        return juce::String::charToString (character).toUpperCase();

    if (code >= 33 && code <= 126)
        return juce::String::charToString ((juce::juce_wchar) code).toUpperCase();

    return press.getTextDescription().toUpperCase();
}
} // namespace

// Always lists the words in the order CMD, CTRL, ALT, SHIFT. Off Apple platforms command is
// control, so Ctrl+Shift+S reads "CTRL SHIFT S" rather than "CMD CTRL SHIFT S".
juce::String ShortcutSet::modifierLabelFor (const juce::ModifierKeys& modifiers)
{
    juce::StringArray words;

    if (commandIsItsOwnKey && modifiers.isCommandDown())
        words.add ("CMD");

    if (modifiers.isCtrlDown())
        words.add ("CTRL");

    if (modifiers.isAltDown())
        words.add ("ALT");

    if (modifiers.isShiftDown())
        words.add ("SHIFT");

    return words.joinIntoString (" ");
}

juce::String ShortcutSet::keyLabelFor (const juce::KeyPress& press)
{
    const auto modifiers = modifierLabelFor (press.getModifiers());
    const auto key = keyWordFor (press);
    return modifiers.isEmpty() ? key : modifiers + " " + key;
}

ShortcutSet& ShortcutSet::add (const juce::KeyPress& press, const juce::String& description, std::function<void()> action)
{
    return add (juce::Array<juce::KeyPress>{press}, keyLabelFor (press), description, std::move (action));
}

ShortcutSet& ShortcutSet::add (juce::Array<juce::KeyPress> presses, const juce::String& keys,
                               const juce::String& description, std::function<void()> action)
{
    rows.push_back ({keys, description, currentSection, std::move (presses), std::move (action)});
    return *this;
}

bool ShortcutSet::perform (const juce::KeyPress& press) const
{
    for (const auto& row : rows)
    {
        // Gesture rows, which have no presses, and rows without an action can never match.
        if (! row.action || row.keyPresses.isEmpty())
            continue;

        if (row.keyPresses.contains (press))
        {
            // A copy: the action may rebuild the rows it lives in.
            const auto action = row.action;
            action();
            return true;
        }
    }

    return false;
}
} // namespace kivo4::ui

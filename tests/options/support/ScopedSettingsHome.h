#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <string>

namespace kivo4::testing
{
/** Points HOME and XDG_CONFIG_HOME at fresh temporary folders for as long as it lives, so the
    shared settings file is read from and written to a place of the test's own; restores both and
    deletes the folders afterwards. */
class ScopedSettingsHome
{
public:
    ScopedSettingsHome();
    ~ScopedSettingsHome();

    ScopedSettingsHome (const ScopedSettingsHome&) = delete;
    ScopedSettingsHome& operator= (const ScopedSettingsHome&) = delete;

    juce::File home() const { return root.getChildFile ("home"); }
    juce::File configHome() const { return root.getChildFile ("config"); }

    /** Where the settings file must land on Linux with these folders. */
    juce::File settingsFile() const { return configHome().getChildFile ("Quarle Audio/QuarleUI.settings"); }

    /** Sets XDG_CONFIG_HOME to the text, or unsets it. */
    static void setConfigHome (const std::optional<std::string>& value);

    /** The values stored in the settings file on disk, by key; empty when it cannot be parsed. */
    juce::StringPairArray readSettingsFromDisk() const;

    /** Writes the file on disk as the framework's XML properties file with these values. */
    void writeSettingsToDisk (const juce::StringPairArray& values) const;

    /** Writes the text, as UTF-8 and byte for byte, as the settings file on disk. */
    void writeTextToDisk (const juce::String& text) const;

    /** Writes a settings file of that many entries, "entry1" to "entryN", each with the value
        "1", in the framework's XML layout. */
    void writeNumberedEntriesToDisk (int count) const;

    /** The text of a settings file in the framework's XML layout around the entries' text. */
    static juce::String settingsDocument (const juce::String& entries);

    /** The text of that many entries, "entry1" to "entryN", each with the value "1". It is made
        directly: gathering the entries in a juce::StringPairArray first would itself take time
        that grows with their square. */
    static juce::String numberedEntries (int count);

private:
    struct SavedVariable
    {
        const char* name;
        std::optional<std::string> value;
    };

    static SavedVariable save (const char* name);
    static void restore (const SavedVariable& variable);

    juce::File root;
    SavedVariable savedHome;
    SavedVariable savedConfigHome;
};
} // namespace kivo4::testing

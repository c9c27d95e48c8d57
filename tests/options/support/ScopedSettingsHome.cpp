/*
 * Gives each test its own HOME and XDG_CONFIG_HOME under a fresh temporary folder, restores the
 * earlier values, unset ones included, and then deletes the folder. It reads and writes the
 * settings file there in the framework's XML properties layout. The constructor's saves must run
 * before its setenv calls, and the member order root, savedHome, savedConfigHome ensures this.
 */
#include "ScopedSettingsHome.h"

#include <cstdlib>

#include <unistd.h>

namespace kivo4::testing
{
ScopedSettingsHome::ScopedSettingsHome() :
    // The process id keeps test processes that CTest runs side by side out of each other's way.
    root (juce::File::getSpecialLocation (juce::File::tempDirectory)
              .getNonexistentChildFile ("fyrel-options-" + juce::String (getpid()) + "-", "")),
    savedHome (save ("HOME")),
    savedConfigHome (save ("XDG_CONFIG_HOME"))
{
    home().createDirectory();
    configHome().createDirectory();
    setenv ("HOME", home().getFullPathName().toRawUTF8(), 1);
    setConfigHome (configHome().getFullPathName().toStdString());
}

ScopedSettingsHome::~ScopedSettingsHome()
{
    restore (savedHome);
    restore (savedConfigHome);
    // The variables are restored before the folder they point into is deleted.
    root.deleteRecursively();
}

void ScopedSettingsHome::setConfigHome (const std::optional<std::string>& value)
{
    // An empty optional unsets the variable, by the same path the destructor uses.
    restore ({"XDG_CONFIG_HOME", value});
}

ScopedSettingsHome::SavedVariable ScopedSettingsHome::save (const char* name)
{
    // The value is copied because a later setenv may overwrite getenv's string. An unset variable
    // becomes nullopt, apart from one set to empty text.
    if (const auto* value = std::getenv (name))
        return {name, std::string (value)};

    return {name, std::nullopt};
}

void ScopedSettingsHome::restore (const SavedVariable& variable)
{
    if (variable.value.has_value())
        setenv (variable.name, variable.value->c_str(), 1);
    else
        unsetenv (variable.name);
}

juce::StringPairArray ScopedSettingsHome::readSettingsFromDisk() const
{
    juce::StringPairArray values;

    // A missing or unparsable file, or a root other than PROPERTIES, gives an empty array. A
    // repeated name keeps its last value.
    if (const auto document = juce::parseXMLIfTagMatches (settingsFile(), "PROPERTIES"))
        for (const auto* value : document->getChildWithTagNameIterator ("VALUE"))
            values.set (value->getStringAttribute ("name"), value->getStringAttribute ("val"));

    return values;
}

void ScopedSettingsHome::writeSettingsToDisk (const juce::StringPairArray& values) const
{
    juce::XmlElement document ("PROPERTIES");

    for (const auto& key : values.getAllKeys())
    {
        auto* value = document.createNewChildElement ("VALUE");
        value->setAttribute ("name", key);
        value->setAttribute ("val", values[key]);
    }

    settingsFile().getParentDirectory().createDirectory();
    document.writeTo (settingsFile());
}

void ScopedSettingsHome::writeTextToDisk (const juce::String& text) const
{
    settingsFile().getParentDirectory().createDirectory();
    // The bytes go to disk exactly as given, with no XML header added.
    settingsFile().replaceWithData (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

void ScopedSettingsHome::writeNumberedEntriesToDisk (int count) const
{
    writeTextToDisk (settingsDocument (numberedEntries (count)));
}

juce::String ScopedSettingsHome::settingsDocument (const juce::String& entries)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<PROPERTIES>\n" + entries + "</PROPERTIES>\n";
}

juce::String ScopedSettingsHome::numberedEntries (int count)
{
    juce::MemoryOutputStream text;

    // A count of 2 gives the entry1 and entry2 lines; zero or less gives empty text.
    for (int i = 1; i <= count; ++i)
        text << "  <VALUE name=\"entry" << i << "\" val=\"1\"/>\n";

    return text.toString();
}
} // namespace kivo4::testing

#include "toolkit/ui/UserSettings.h"

#include "toolkit/ui/TextFromBytes.h"
#include "toolkit/ui/XmlParserGuard.h"

#include <map>

namespace kivo4::ui::detail
{
namespace
{
// The names juce::PropertiesFile gives the parts of its XML layout.
constexpr const char* documentTag = "PROPERTIES";
constexpr const char* entryTag = "VALUE";
constexpr const char* nameAttribute = "name";
constexpr const char* valueAttribute = "val";
} // namespace

UserSettings::UserSettings (const juce::File& settingsFile, const juce::PropertiesFile::Options& options) :
    juce::PropertySet (options.ignoreCaseOfKeyNames),
    file (settingsFile),
    millisecondsBeforeSaving (options.millisecondsBeforeSaving),
    doNotSave (options.doNotSave)
{
}

UserSettings::~UserSettings()
{
    saveIfNeeded();
}

std::unique_ptr<UserSettings> UserSettings::open (const juce::File& file, const juce::PropertiesFile::Options& options)
{
    std::unique_ptr<UserSettings> settings (new UserSettings (file, options));

    if (! settings->load())
        return {};

    return settings;
}

bool UserSettings::load()
{
    if (! file.existsAsFile())
        return true;

    if (file.getSize() > largestFileBytes)
        return false;

    juce::FileInputStream stream (file);

    if (! stream.openedOk())
        return true;

    // The file may grow between asking its size and reading it: never hold more than the limit.
    juce::MemoryBlock bytes;

    if (stream.readIntoMemoryBlock (bytes, (ssize_t) largestFileBytes + 1) > (size_t) largestFileBytes)
        return false;

    const auto text = textFromBytes (bytes.getData(), bytes.getSize());

    if (xmlParserMayGoWrongOn (text, deepestNesting))
        return false;

    const auto document = juce::parseXMLIfTagMatches (text, documentTag);

    if (document == nullptr)
        return true;

    // A later entry of the same name wins, as it does in the framework's reading; a map finds the
    // earlier one at once, where the property set itself would search all entries for it.
    std::map<juce::String, juce::String> entries;

    for (const auto* entry : document->getChildWithTagNameIterator (entryTag))
    {
        const auto name = entry->getStringAttribute (nameAttribute);

        if (name.isEmpty())
            continue;

        // The framework's properties file stores a value that reads as XML as an element.
        const auto* element = entry->getFirstChildElement();
        entries[name] = element != nullptr ? element->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader())
                                           : entry->getStringAttribute (valueAttribute);
    }

    getAllProperties().addMap (entries);
    return true;
}

bool UserSettings::needsToBeSaved() const
{
    const juce::ScopedLock heldLock (getLock());
    return needsWriting;
}

bool UserSettings::saveIfNeeded()
{
    const juce::ScopedLock heldLock (getLock());
    return ! needsWriting || save();
}

bool UserSettings::save()
{
    const juce::ScopedLock heldLock (getLock());
    stopTimer();

    if (doNotSave || file == juce::File() || file.isDirectory() || ! file.getParentDirectory().createDirectory())
        return false;

    juce::XmlElement document (documentTag);
    const auto& entries = getAllProperties();

    // Each element is put first, from the last entry back: appending would walk the whole list of
    // children every time.
    for (auto i = entries.size(); --i >= 0;)
    {
        const auto& name = entries.getAllKeys()[i];
        const auto& value = entries.getAllValues()[i];

        // A value with a control character in it (the update service's answer may hold one)
        // would be written as a reference that makes the whole file unreadable.
        if (! isXmlText (name) || ! isXmlText (value))
            continue;

        auto* entry = new juce::XmlElement (entryTag);
        entry->setAttribute (nameAttribute, name);
        entry->setAttribute (valueAttribute, value);
        document.prependChildElement (entry);
    }

    if (! document.writeTo (file))
        return false;

    needsWriting = false;
    return true;
}

// Called by the property set with its lock held.
void UserSettings::propertyChanged()
{
    needsWriting = true;

    if (millisecondsBeforeSaving > 0)
        startTimer (millisecondsBeforeSaving);
    else if (millisecondsBeforeSaving == 0)
        saveIfNeeded();
}

void UserSettings::timerCallback()
{
    saveIfNeeded();
}
} // namespace kivo4::ui::detail

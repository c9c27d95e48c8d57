#include "toolkit/ui/UserSettings.h"

#include <algorithm>
#include <cstring>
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

/** Just past the first occurrence of the marker at or after text; null when there is none. */
const char* pastMarker (const char* text, const char* marker)
{
    const auto* found = std::strstr (text, marker);
    return found != nullptr ? found + std::strlen (marker) : nullptr;
}

bool startsWith (const char* text, const char* prefix)
{
    return std::strncmp (text, prefix, std::strlen (prefix)) == 0;
}

/** Whether the framework's XML parser would descend deeper than the limit into this text, found in
    one pass that follows the parser's own rules: comments, processing instructions and CDATA
    sections hold no elements, quoted attribute values hold any character, and a start tag ending
    in "/>" closes itself. A document type declaration counts as too deep, since only through one
    can entities expand into further elements. Where the count errs, it errs high. */
bool nestsDeeperThan (const char* text, int limit)
{
    auto depth = 0;

    for (const auto* p = std::strchr (text, '<'); p != nullptr; p = std::strchr (p, '<'))
    {
        if (startsWith (p, "<!--"))
            p = pastMarker (p + 4, "-->");
        else if (startsWith (p, "<![CDATA["))
            p = pastMarker (p + 9, "]]>");
        else if (p[1] == '?')
            p = pastMarker (p + 2, "?>");
        else if (p[1] == '!')
            return true;
        else if (p[1] == '/')
        {
            depth = std::max (0, depth - 1);
            ++p;
        }
        else
        {
            char quote = 0;

            for (++p; *p != 0 && (quote != 0 || *p != '>'); ++p)
            {
                if (quote == 0 && (*p == '"' || *p == '\''))
                    quote = *p;
                else if (*p == quote)
                    quote = 0;
            }

            if (*p == 0)
                break;

            if (p[-1] != '/' && ++depth > limit)
                return true;

            ++p;
        }

        if (p == nullptr)
            break;
    }

    return false;
}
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

    const auto text = juce::String::createStringFromData (bytes.getData(), (int) bytes.getSize());

    if (nestsDeeperThan (text.toRawUTF8(), deepestNesting))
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
        auto* entry = new juce::XmlElement (entryTag);
        entry->setAttribute (nameAttribute, entries.getAllKeys()[i]);
        entry->setAttribute (valueAttribute, entries.getAllValues()[i]);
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

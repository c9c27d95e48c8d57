#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

namespace kivo4::ui::detail
{
/** The user's settings: the framework's property set, read from and written to an XML file in the
    layout of juce::PropertiesFile, so that either reads what the other wrote.

    The framework's properties file is not used to read it because it adds every entry it reads
    with a search through all the entries before it: its reading time grows with the square of the
    entries (10,000 take most of a second, 40,000 over ten seconds), on whichever thread opens the
    file first, usually the message thread. Here a file is read in one pass. A file the product
    could never have written is not read at all and the settings count as unavailable: one larger
    than largestFileBytes, or one the framework's XML parser could go wrong on (see
    xmlParserMayGoWrongOn): one whose elements could nest deeper than deepestNesting (the parser
    descends once per level on the reading thread's stack), one with a character XML does not
    have, as itself or as a reference, or one in a shape the framework never writes.

    Changes are saved millisecondsBeforeSaving after the last of them, at once by saveIfNeeded, and
    when the object goes; a value is always stored as text, never as an XML element. An entry
    whose name or value is not XML text (see isXmlText) is kept for as long as the object lives but
    never written: the file would hold a reference to a character that XML does not have, and not
    be read again. Reads and writes may come from any thread: the property set's lock guards them. */
class UserSettings : public juce::PropertySet, private juce::Timer
{
public:
    /** The settings in the file, or none when the file is unusable. A missing file gives empty
        settings; so does a file that cannot be opened or parsed, which the first save replaces,
        as the framework's properties file does. The options' storage format is not consulted:
        the file is always XML. */
    static std::unique_ptr<UserSettings> open (const juce::File& file, const juce::PropertiesFile::Options& options);

    /** Saves what is still pending. */
    ~UserSettings() override;

    /** Writes the file when something changed since the last save; false when that failed. */
    bool saveIfNeeded();

    /** Writes the file now, atomically; false when it could not be written. */
    bool save();

    bool needsToBeSaved() const;

    const juce::File& getFile() const noexcept { return file; }

    /** A file the product writes holds a few hundred bytes for each product of the maker; even the
        longest addresses the update service could send fit many times over. */
    static constexpr juce::int64 largestFileBytes = 1024 * 1024;

    /** The product's own entries nest two deep. */
    static constexpr int deepestNesting = 64;

private:
    UserSettings (const juce::File& file, const juce::PropertiesFile::Options& options);

    /** False when the file is unusable. */
    bool load();

    void propertyChanged() override;
    void timerCallback() override;

    const juce::File file;
    const int millisecondsBeforeSaving;
    const bool doNotSave;
    bool needsWriting = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UserSettings)
};
} // namespace kivo4::ui::detail

#include "toolkit/ui/SharedSettingsFile.h"

#include "support/SpelledCharacters.h"
#include "support/ScopedSettingsHome.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace
{
using kivo4::testing::ScopedSettingsHome;
using kivo4::ui::detail::SharedSettingsFile;
using kivo4::ui::detail::UserSettings;

/** Opens the settings file as a window does, but on a thread whose stack holds a few thousand of
    the XML parser's levels where a host's thread holds tens of thousands: a document that gets
    the parser that deep takes the whole test program down, as one that keeps it reading for ever
    does after a minute. Whether settings could be had. */
bool openOnASmallStack (const juce::File& file)
{
    struct Opener : juce::Thread
    {
        explicit Opener (const juce::File& f) : juce::Thread ("settings opener", 256 * 1024), file (f) {}

        void run() override
        {
            usable = UserSettings::open (file, SharedSettingsFile::storageOptions()) != nullptr;
        }

        const juce::File file;
        std::atomic<bool> usable{false};
    };

    Opener opener (file);

    if (! opener.startThread() || ! opener.waitForThreadToExit (60'000))
    {
        std::fprintf (stderr, "reading %s never finished\n", file.getFullPathName().toRawUTF8());
        std::abort();
    }

    return opener.usable.load();
}

const juce::String tooltipsOff ("  <VALUE name=\"showTooltips\" val=\"0\"/>\n");

/** A settings file's opening, one good entry and then the markup, which the file ends with. */
juce::String afterAnEntry (const juce::String& markup)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<PROPERTIES>\n" + tooltipsOff + markup;
}

/** Elements nested that deep, never closed: the parser would descend once for each. */
juce::String nested (int levels, const char* element = "<a>")
{
    return juce::String::repeatedString (element, levels);
}

constexpr int deepEnoughToCrash = 50'000;

TEST (HostileSettingsFile, NoArrangementOfMarkupTakesTheParserPastTheBoundOrKeepsItReading)
{
    ScopedSettingsHome folders;

    struct Case
    {
        const char* what;
        juce::String content;
        bool usable;
    };

    const auto deep = nested (deepEnoughToCrash);

    // The document and an entry are the first two levels.
    const auto levelsLeft = UserSettings::deepestNesting - 2;

    const Case cases[]{
        {"as deep as the bound allows", afterAnEntry ("<VALUE name=\"x\">" + nested (levelsLeft)), true},
        {"comments and sections between the entries", afterAnEntry ("<!-- \" --><![CDATA[ ' ]]>\n</PROPERTIES>\n"), true},
        {"one level deeper", afterAnEntry ("<VALUE name=\"x\">" + nested (levelsLeft + 1)), false},

        // The parser reads a quoted value only after a name and '='; after anything else in a tag
        // it gives up on the tag and reads on from there as its parent's text.
        {"a quote alone in a start tag", afterAnEntry ("<VALUE '>" + deep), false},
        {"a value without quotes, then a quote", afterAnEntry ("<VALUE name=\"x\" val=y\">" + deep), false},
        {"a quote after a value", afterAnEntry ("<VALUE name=\"x\" val=\"y\"'>" + deep), false},
        {"a quote just after a tag's name", afterAnEntry ("<x\">" + deep), false},
        {"a comment inside a start tag", afterAnEntry ("<VALUE <!-- \" --> name=\"x\">" + deep), false},
        {"a processing instruction inside a start tag", afterAnEntry ("<VALUE <?q '?> name=\"x\">" + deep), false},
        {"a gap between '<' and the name", afterAnEntry ("< VALUE name=\"x\">" + deep), false},

        // Markup where the parser sees none.
        {"end tags and empty-tag ends inside every value", afterAnEntry (nested (deepEnoughToCrash / 4, "<a v=\"/></a>\">")), false},
        {"a comment holding a quote and an end tag", afterAnEntry ("<!-- \" </VALUE> -->" + deep), false},
        {"a CDATA section holding a quote and an end tag", afterAnEntry ("<![CDATA[ ' </VALUE> ]]>" + deep), false},
        {"a processing instruction holding a quote", afterAnEntry ("<?q \" ?>" + deep), false},
        // Inside an element the parser skips an instruction, then goes back to before it when
        // text follows, for ever.
        {"a processing instruction inside an element, then text", afterAnEntry ("<?q?>text</PROPERTIES>\n"), false},
        {"a document type", "<!DOCTYPE PROPERTIES [<!ENTITY e \"<a>\">]>\n" + afterAnEntry (deep), false},

        // The parser reads a numeric reference past the value's closing quote, and an unknown
        // entity up to the next ';' anywhere.
        {"a hexadecimal reference that takes the closing quote", afterAnEntry ("<VALUE name=\"x\" val=\"&#x\"\">" + deep), false},
        {"a decimal reference that takes the closing quote", afterAnEntry ("<VALUE name=\"x\" val=\"&#1\" \">" + deep), false},
        {"an unknown entity", afterAnEntry ("<VALUE name=\"x\" val=\"&nbsp;\">" + deep), false},
        // The parser would read on past the end of the text.
        {"a hexadecimal reference the file ends inside", afterAnEntry ("<VALUE name=\"x\" val=\"&#x4"), false},

        // Ending inside something ends the parser's reading too; what came before is the file's.
        {"a value the file ends inside", afterAnEntry ("<VALUE name=\"x\" val=\"" + deep), true},
        {"a comment the file ends inside", afterAnEntry ("<!--" + deep), true},
        {"a CDATA section the file ends inside", afterAnEntry ("<![CDATA[" + deep), true},
        {"a processing instruction the file ends inside, before the document", "<?xml version=\"1.0\"?>\n<?q" + deep, true},
        {"a processing instruction the file ends inside, in the document", afterAnEntry ("<?q" + deep), false},
        {"an end tag the file ends inside", afterAnEntry ("<VALUE name=\"x\"></VALUE " + deep.replace (">", "")), true},
    };

    for (const auto& c : cases)
    {
        folders.writeTextToDisk (c.content);
        ASSERT_LE (folders.settingsFile().getSize(), UserSettings::largestFileBytes) << c.what;
        EXPECT_EQ (openOnASmallStack (folders.settingsFile()), c.usable) << c.what;
    }
}

TEST (HostileSettingsFile, AFileIsReadOnlyWhenXmlHasEveryCharacterItSpells)
{
    ScopedSettingsHome folders;

    for (const auto& [spelling, text] : fyrel::test::spelledCharacters)
    {
        folders.writeTextToDisk (afterAnEntry ("  <VALUE name=\"x\" val=\"A" + juce::String::fromUTF8 (spelling) + "B\"/>\n</PROPERTIES>\n"));
        const auto settings = UserSettings::open (folders.settingsFile(), SharedSettingsFile::storageOptions());

        if (! text.has_value())
        {
            EXPECT_EQ (settings, nullptr) << spelling;
            continue;
        }

        ASSERT_NE (settings, nullptr) << spelling;
        EXPECT_EQ (settings->getValue ("x"), juce::String::fromUTF8 (("A" + *text + "B").c_str())) << spelling;
        EXPECT_EQ (settings->getValue ("showTooltips"), "0") << spelling;
    }
}

TEST (HostileSettingsFile, AnEntryXmlCannotCarryIsKeptButNotWrittenSoTheFileStillReads)
{
    ScopedSettingsHome folders;
    const juce::String unwritable[] { "line\x01" "feed", juce::String::fromUTF8 ("not a character \xef\xbf\xbf") };

    {
        const auto settings = UserSettings::open (folders.settingsFile(), SharedSettingsFile::storageOptions());
        ASSERT_NE (settings, nullptr);
        settings->setValue ("showTooltips", "0");
        settings->setValue ("value", unwritable[0]);
        settings->setValue (unwritable[1], "name");
        ASSERT_TRUE (settings->save());
        EXPECT_EQ (settings->getValue ("value"), unwritable[0]);
    }

    const auto again = UserSettings::open (folders.settingsFile(), SharedSettingsFile::storageOptions());
    ASSERT_NE (again, nullptr);
    EXPECT_EQ (again->getAllProperties().size(), 1);
    EXPECT_EQ (again->getValue ("showTooltips"), "0");
}

TEST (HostileSettingsFile, AByteOrderMarkIsSkippedWhetherAFileFollowsItOrNothing)
{
    ScopedSettingsHome folders;
    const std::string mark ("\xef\xbb\xbf");

    struct Case
    {
        const char* what;
        std::string bytes;
        int entries;
    };

    const Case cases[]{
        {"only the mark", mark, 0},
        {"the mark before a settings file", mark + ScopedSettingsHome::settingsDocument (tooltipsOff).toStdString(), 1},
    };

    for (const auto& c : cases)
    {
        ASSERT_TRUE (folders.settingsFile().getParentDirectory().createDirectory());
        ASSERT_TRUE (folders.settingsFile().replaceWithData (c.bytes.data(), c.bytes.size())) << c.what;

        const auto settings = UserSettings::open (folders.settingsFile(), SharedSettingsFile::storageOptions());
        ASSERT_NE (settings, nullptr) << c.what;
        EXPECT_EQ (settings->getAllProperties().size(), c.entries) << c.what;
        EXPECT_EQ (settings->getValue ("showTooltips"), c.entries == 0 ? "" : "0") << c.what;
    }
}

TEST (HostileSettingsFile, AFileTheFrameworkWroteIsReadWholeWhateverItsValuesHold)
{
    ScopedSettingsHome folders;

    // Every character XML has up to U+02FF: the framework writes the control characters too, as
    // references that no reader of XML takes.
    juce::String everyCharacter ("\t\n\r");

    for (juce::juce_wchar c = 0x20; c < 0x300; ++c)
        everyCharacter << juce::String::charToString (c);

    const juce::String awkward[]{
        everyCharacter,
        "\"quoted\" and 'quoted' and \"/>\" and '</VALUE>'",
        "<!-- not a comment --> <![CDATA[ not a section ]]> <?not an instruction?> <!DOCTYPE x>",
        "&amp; &lt; &#60; &#x3c; &nbsp; & ; &#x",
        "lines\nand\r\nreturns\tand tabs",
        juce::String (juce::CharPointer_UTF8 ("Gr\xc3\xbc\xc3\x9f" "e \xe2\x80\x94 \xf0\x9f\x8e\x9b")),
        juce::String::repeatedString ("long value ", 500),
        // Values that read as XML are stored as elements of their own.
        "<state gain=\"1\" note='it&apos;s'>text &amp; &lt;more&gt;<inner/></state>",
        "<a><![CDATA[x < y]]><!-- gone --><b c=\"&#10;\"/></a>",
        juce::String (juce::CharPointer_UTF8 ("<gr\xc3\xbc\xc3\x9f" "e/>")),
    };

    std::map<juce::String, juce::String> written;

    for (size_t i = 0; i < 400; ++i)
    {
        const auto& value = awkward[i % std::size (awkward)];
        written["entry " + juce::String (i) + " " + value.substring (0, 40)] = value;
    }

    {
        juce::PropertiesFile framework (folders.settingsFile(), SharedSettingsFile::storageOptions());

        for (const auto& [key, value] : written)
            framework.setValue (key, value);

        ASSERT_TRUE (framework.save());
    }

    ASSERT_LE (folders.settingsFile().getSize(), UserSettings::largestFileBytes);
    EXPECT_TRUE (openOnASmallStack (folders.settingsFile()));

    // What the framework itself reads back is the measure: a value stored as XML comes back as the
    // element's text.
    juce::PropertiesFile framework (folders.settingsFile(), SharedSettingsFile::storageOptions());
    ASSERT_EQ (framework.getAllProperties().size(), (int) written.size());

    const auto ours = UserSettings::open (folders.settingsFile(), SharedSettingsFile::storageOptions());
    ASSERT_NE (ours, nullptr);
    EXPECT_EQ (ours->getAllProperties().size(), (int) written.size());

    for (const auto& [key, value] : written)
        EXPECT_EQ (ours->getValue (key), framework.getValue (key)) << key;
}
} // namespace

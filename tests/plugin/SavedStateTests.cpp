/*
 * Checks how the processor saves and restores its state. The block is a four-byte magic, a
 * little-endian length of the XML text, the text itself and a trailing zero byte. The XML root
 * FYREL carries stateVersion 1, the editor size, the shown preset index and the shown user preset
 * name as attributes, plus a PARAMETERS child. The helpers build raw blocks, so tests can hand the
 * processor damaged, foreign or oversized states. An accepted restore raises shownSound.revision
 * by exactly one; a refused one leaves the saved bytes, the preset name and the revision as they
 * were. The user preset name is written only while drive, tone, mix and output still equal
 * userSoundSnapshot.
 */
#include "plugin/PluginProcessor.h"

#include "support/SpelledCharacters.h"

#include <gtest/gtest.h>

namespace
{
// Returns the bytes a host would store for this processor.
juce::MemoryBlock stateOf (FyrelAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

std::string xmlTextOf (const juce::MemoryBlock& block)
{
    // Skips the eight header bytes (magic and length) and drops the trailing zero, hence size
    // minus 9. The block must be longer than nine bytes.
    return { static_cast<const char*> (block.getData()) + 8, block.getSize() - 9 };
}

/** The framework's binary XML form around the given text, with a stored length that may lie. */
juce::MemoryBlock binaryState (const std::string& xml, std::optional<juce::uint32> storedLength = {}, juce::uint32 magic = 0x21324356)
{
    juce::MemoryOutputStream out;
    out.writeInt (static_cast<int> (magic));
    // storedLength lets a test write a length that disagrees with the text. Without it the true
    // text size is written.
    out.writeInt (static_cast<int> (storedLength.value_or (static_cast<juce::uint32> (xml.size()))));
    out.write (xml.data(), xml.size());
    // Adds the same trailing zero byte that saved states end with.
    out.writeByte (0);
    return out.getMemoryBlock();
}

void restore (FyrelAudioProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
}

void setPlain (FyrelAudioProcessor& processor, const char* id, float value)
{
    auto* p = processor.parameters.getParameter (id);
    // The plain value is converted to normalised so the host path, with its clamping and snapping,
    // applies. For example, drive 63.4 becomes 0.634.
    p->setValueNotifyingHost (p->convertTo0to1 (value));
}

std::string fyrelState (const std::string& attributes, bool withParameters = true)
{
    // The declaration and the single space before the root match the start of a saved state.
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <FYREL " + attributes + ">";

    // Tests pass false to show that a state without a PARAMETERS child still applies its
    // attributes.
    if (withParameters)
        text += "<PARAMETERS><PARAM id=\"drive\" value=\"77.0\"/><PARAM id=\"tone\" value=\"-3.5\"/></PARAMETERS>";

    return text + "</FYREL>";
}

/** A version-1 state whose parameter entry sits inside `levels` nested elements. */
std::string nestedState (int levels)
{
    // The editor size is given so that a state which wrongly reads would visibly change the editor
    // size.
    std::string text = "<FYREL stateVersion=\"1\" editorW=\"700\" editorH=\"430\"><PARAMETERS>";

    for (int i = 0; i < levels; ++i)
        text += "<a>";

    text += "<PARAM id=\"drive\" value=\"77.0\"/>";

    for (int i = 0; i < levels; ++i)
        text += "</a>";

    return text + "</PARAMETERS></FYREL>";
}

/** A version-1 state with `count` parameter entries, each with an id of its own. */
std::string stateWithEntries (int count)
{
    // The count entries carry ids the processor does not have. The known drive entry comes last,
    // after all of them.
    std::string text = "<FYREL stateVersion=\"1\" editorW=\"700\" editorH=\"430\"><PARAMETERS>";

    for (int i = 0; i < count; ++i)
        text += "<PARAM id=\"p" + std::to_string (i) + "\" value=\"1\"/>";

    return text + "<PARAM id=\"drive\" value=\"77.0\"/></PARAMETERS></FYREL>";
}

// Each test gets a fresh processor with revision 0 and default values.
struct SavedState : ::testing::Test
{
    FyrelAudioProcessor processor;

    juce::String presetName()
    {
        // shownSound fields are read under its spin lock, as the processor guards them.
        const juce::SpinLock::ScopedLockType lock (processor.shownSound.lock);
        return processor.shownSound.userPresetName;
    }

    int presetIndex()
    {
        const juce::SpinLock::ScopedLockType lock (processor.shownSound.lock);
        return processor.shownSound.presetIndex;
    }

    void showUserPreset (const juce::String& name)
    {
        const juce::SpinLock::ScopedLockType lock (processor.shownSound.lock);
        processor.shownSound.userPresetName = name;
        // Takes the name and the current drive, tone, mix and output together under the lock. The
        // name is saved only while those four values still match this snapshot.
        processor.userSoundSnapshot = { processor.rawDrive->load(), processor.rawTone->load(),
                                        processor.rawMix->load(), processor.rawOutput->load() };
    }
};
} // namespace

TEST_F (SavedState, FreshInstanceWritesVersionAndDefaultsOnly)
{
    const auto block = stateOf (processor);
    // The block must hold the header, the trailing byte and some text.
    ASSERT_GT (block.getSize(), 9u);

    const auto* bytes = static_cast<const unsigned char*> (block.getData());
    EXPECT_EQ (std::string (reinterpret_cast<const char*> (bytes), 4), "VC2!");
    // The stored length counts only the text, not the eight header bytes or the trailing zero.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), block.getSize() - 9);
    EXPECT_EQ (bytes[block.getSize() - 1], 0);

    const auto text = xmlTextOf (block);
    // The text is written on a single line.
    EXPECT_EQ (text.find ('\n'), std::string::npos);
    // A fresh state has editor size 0 and no shown preset, so stateVersion is its only attribute.
    EXPECT_EQ (text.rfind ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <FYREL stateVersion=\"1\">", 0), 0u) << text;

    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getNumAttributes(), 1);
    ASSERT_EQ (xml->getNumChildElements(), 1);

    const auto* params = xml->getChildElement (0);
    EXPECT_EQ (params->getTagName(), "PARAMETERS");

    // The switches are stored as numbers, so on reads as 1.
    const std::pair<const char*, double> defaults[] {
        { "drive", 20.0 }, { "tone", 0.0 }, { "mix", 100.0 }, { "output", 0.0 }, { "incal", 0.0 }, { "auto", 1.0 }, { "power", 1.0 }
    };

    EXPECT_EQ (params->getNumChildElements(), 7);

    for (const auto& [id, value] : defaults)
    {
        const auto* param = params->getChildByAttribute ("id", id);
        ASSERT_NE (param, nullptr) << id;
        EXPECT_EQ (param->getTagName(), "PARAM");
        EXPECT_DOUBLE_EQ (param->getDoubleAttribute ("value"), value) << id;
    }
}

TEST_F (SavedState, AttributesAreWrittenInTheirFixedOrder)
{
    processor.editorW = 900;
    processor.editorH = 550;
    // The index is set directly, but the name goes through showUserPreset so the snapshot matches
    // and the name gets written.
    processor.shownSound.presetIndex = 3;
    showUserPreset ("Warm Bus");

    const auto text = xmlTextOf (stateOf (processor));
    // The attributes are compared as one string, so their order is part of the format.
    EXPECT_NE (text.find ("<FYREL stateVersion=\"1\" editorW=\"900\" editorH=\"550\" qrleShownPreset=\"3\" qrleShownUserPreset=\"Warm Bus\"><PARAMETERS>"),
               std::string::npos)
        << text;
}

TEST_F (SavedState, RoundTripRestoresValuesSizeAndShownSound)
{
    setPlain (processor, "drive", 63.4f);
    setPlain (processor, "tone", -2.25f);
    setPlain (processor, "mix", 41.0f);
    setPlain (processor, "output", 3.5f);
    setPlain (processor, "incal", -7.0f);
    setPlain (processor, "auto", 0.0f);
    setPlain (processor, "power", 0.0f);
    processor.editorW = 1080;
    processor.editorH = 660;
    processor.shownSound.presetIndex = 5;
    // Quotes, angle brackets and non-ASCII letters in the name must survive escaping on the way
    // out and back.
    showUserPreset (juce::String::fromUTF8 ("Crème \"brûlée\" <1>"));

    const auto block = stateOf (processor);

    FyrelAudioProcessor other;
    // Revision is measured from the fresh instance's own starting value.
    const auto revisionBefore = other.shownSound.revision.load();
    restore (other, block);

    EXPECT_EQ (other.shownSound.revision.load(), revisionBefore + 1);
    EXPECT_FLOAT_EQ (other.rawDrive->load(), 63.4f);
    EXPECT_FLOAT_EQ (other.rawTone->load(), -2.25f);
    EXPECT_FLOAT_EQ (other.rawMix->load(), 41.0f);
    EXPECT_FLOAT_EQ (other.rawOutput->load(), 3.5f);
    EXPECT_FLOAT_EQ (other.rawIncal->load(), -7.0f);
    EXPECT_EQ (other.rawAuto->load(), 0.0f);
    EXPECT_EQ (other.rawPower->load(), 0.0f);
    EXPECT_EQ (other.editorW.load(), 1080);
    EXPECT_EQ (other.editorH.load(), 660);
    EXPECT_EQ (other.shownSound.presetIndex, 5);
    EXPECT_EQ (other.shownSound.userPresetName, juce::String::fromUTF8 ("Crème \"brûlée\" <1>"));
    EXPECT_TRUE (other.shownUserSoundMatches());

    // The restored values now stand for the name, so saving again keeps it.
    EXPECT_NE (xmlTextOf (stateOf (other)).find ("qrleShownUserPreset"), std::string::npos);
}

TEST_F (SavedState, RevisionRisesOncePerAcceptedRestoreEvenWithoutChange)
{
    const auto block = stateOf (processor);

    // Restoring the processor's own state changes no value, yet each restore still counts: 1, then
    // 2, then 3.
    for (int i = 1; i <= 3; ++i)
    {
        restore (processor, block);
        EXPECT_EQ (processor.shownSound.revision.load(), i);
    }
}

TEST_F (SavedState, UserPresetNameIsDroppedWhileTheSoundDiffers)
{
    setPlain (processor, "drive", 30.0f);
    showUserPreset ("Edge");
    ASSERT_NE (xmlTextOf (stateOf (processor)).find ("qrleShownUserPreset=\"Edge\""), std::string::npos);

    // One step away is the smallest change a host can make.
    const std::pair<const char*, float> steps[] { { "drive", 0.1f }, { "tone", 0.01f }, { "mix", -0.1f }, { "output", 0.01f } };

    // Each step moves one parameter by its interval. Mix steps down because its default of 100 is
    // the top of its range, where a step up would clamp and change nothing.
    for (const auto& [id, step] : steps)
    {
        const auto original = processor.parameters.getRawParameterValue (id)->load();
        setPlain (processor, id, original + step);
        EXPECT_EQ (xmlTextOf (stateOf (processor)).find ("qrleShownUserPreset"), std::string::npos) << id;

        // Putting the value back brings the name back, so the match is checked against current
        // values each time a state is saved.
        setPlain (processor, id, original);
        EXPECT_NE (xmlTextOf (stateOf (processor)).find ("qrleShownUserPreset=\"Edge\""), std::string::npos) << id;
    }

    // Parameters outside the user sound do not matter.
    setPlain (processor, "incal", 5.0f);
    EXPECT_NE (xmlTextOf (stateOf (processor)).find ("qrleShownUserPreset=\"Edge\""), std::string::npos);
}

TEST_F (SavedState, ShownPresetIndexRules)
{
    // A non-negative index is kept as read. A negative or missing one reads as -1.
    const std::pair<const char*, int> cases[] {
        { "stateVersion=\"1\" qrleShownPreset=\"4\"", 4 },
        { "stateVersion=\"1\" qrleShownPreset=\"0\"", 0 },
        { "stateVersion=\"1\" qrleShownPreset=\"-7\"", -1 },
        { "stateVersion=\"1\"", -1 },
    };

    for (const auto& [attributes, expected] : cases)
    {
        // Starting at 9 each time means a restore that left the index alone would fail every case.
        processor.shownSound.presetIndex = 9;
        restore (processor, binaryState (fyrelState (attributes)));
        EXPECT_EQ (presetIndex(), expected) << attributes;
    }
}

TEST_F (SavedState, RestoreWithoutParametersStillSetsSizeAndShownSound)
{
    setPlain (processor, "drive", 55.0f);
    processor.editorW = 800;
    processor.editorH = 500;

    // No PARAMETERS child is present, so drive must stay at 55 while the attributes still apply.
    restore (processor, binaryState (fyrelState ("stateVersion=\"1\" qrleShownPreset=\"2\" qrleShownUserPreset=\"Keep\"", false)));

    EXPECT_FLOAT_EQ (processor.rawDrive->load(), 55.0f);
    // Editor size attributes that are absent read as 0 and replace the earlier size.
    EXPECT_EQ (processor.editorW.load(), 0);
    EXPECT_EQ (processor.editorH.load(), 0);
    EXPECT_EQ (presetIndex(), 2);
    EXPECT_EQ (presetName(), "Keep");
    // The snapshot is taken from the current values after the name is applied, so drive's 55
    // stands for "Keep".
    EXPECT_EQ (processor.userSoundSnapshot[0], 55.0f);
    EXPECT_EQ (processor.shownSound.revision.load(), 1);
}

TEST_F (SavedState, RepeatedParameterEntriesRestoreTheFirstAndSaveCompletely)
{
    // Drive appears twice; only the first value, 61, is applied. The later entries must not
    // disturb tone's 2.5.
    restore (processor, binaryState ("<FYREL stateVersion=\"1\"><PARAMETERS><PARAM id=\"drive\" value=\"61.0\"/><PARAM id=\"drive\" value=\"5.0\"/>"
                                     "<PARAM id=\"drive\" id=\"mix\" value=\"30.0\"/><PARAM id=\"tone\" value=\"2.5\"/></PARAMETERS></FYREL>"));

    EXPECT_EQ (processor.rawDrive->load(), 61.0f);
    EXPECT_EQ (processor.rawTone->load(), 2.5f);

    // What this instance saves now brings the same sound back in another.
    FyrelAudioProcessor other;
    restore (other, stateOf (processor));

    for (auto* id : { "drive", "tone", "mix", "output", "incal", "auto", "power" })
        EXPECT_EQ (other.parameters.getRawParameterValue (id)->load(), processor.parameters.getRawParameterValue (id)->load()) << id;

    // Saving after the restore and restoring that again must give byte-identical states.
    EXPECT_EQ (stateOf (other), stateOf (processor));
}

TEST_F (SavedState, LowerCaseRootIsAccepted)
{
    // The root name is matched without regard to case.
    restore (processor, binaryState ("<fyrel stateVersion=\"1\"><PARAMETERS><PARAM id=\"drive\" value=\"12.5\"/></PARAMETERS></fyrel>"));
    EXPECT_FLOAT_EQ (processor.rawDrive->load(), 12.5f);
    EXPECT_EQ (processor.shownSound.revision.load(), 1);
}

TEST_F (SavedState, PartialEditorSizeIsNotSaved)
{
    // The editor size is saved only when both width and height are positive.
    const std::pair<int, int> sizes[] { { 0, 500 }, { 500, 0 }, { -3, 400 } };

    for (const auto& [w, h] : sizes)
    {
        processor.editorW = w;
        processor.editorH = h;
        const auto text = xmlTextOf (stateOf (processor));
        EXPECT_EQ (text.find ("editorW"), std::string::npos) << w << "x" << h;
        EXPECT_EQ (text.find ("editorH"), std::string::npos) << w << "x" << h;
    }
}

TEST_F (SavedState, StoredLengthBeyondTheDataIsCutToTheData)
{
    const auto text = fyrelState ("stateVersion=\"1\" editorW=\"640\" editorH=\"400\"");
    // The stored length far exceeds the data; the reader uses only the bytes actually present.
    restore (processor, binaryState (text, 1000000u));
    EXPECT_EQ (processor.editorW.load(), 640);
    EXPECT_FLOAT_EQ (processor.rawDrive->load(), 77.0f);
}

TEST_F (SavedState, DamagedOrForeignStatesChangeNothing)
{
    // A fully valid state that the cases below damage, cut short or replace.
    const auto valid = fyrelState ("stateVersion=\"1\" editorW=\"700\" editorH=\"430\" qrleShownPreset=\"1\" qrleShownUserPreset=\"X\"");

    // Every case must be refused as a whole: no value, size, index or name may change.
    const std::pair<const char*, juce::MemoryBlock> cases[] {
        { "empty", juce::MemoryBlock() },
        { "eight bytes", juce::MemoryBlock (binaryState (valid).getData(), 8) },
        { "wrong magic", binaryState (valid, {}, 0x21324357) },
        { "zero length", binaryState (valid, 0u) },
        { "negative length", binaryState (valid, 0x80000000u) },
        { "not xml", binaryState ("this is not xml at all") },
        { "truncated xml", binaryState (valid.substr (0, valid.size() / 2)) },
        { "invalid utf-8", binaryState ("<FYREL stateVersion=\"1\" editorW=\"0\" editorH=\"500@/>" + std::string (40, '\xff')) },
        { "text after an inner processing instruction", binaryState ("<?xml version=\"1.0\"?> <FYREL stateVersion=\"1\" editorW=\"700\" editorH=\"430\"><?x?>text</FYREL>") },
        { "cut utf-8 sequence", binaryState (fyrelState ("stateVersion=\"1\" qrleShownUserPreset=\"\xe2\x82\"")) },
        // The framework takes a character spelled longer than UTF-8 allows, then copies its text
        // into room sized by the short spelling.
        { "a longer spelling than utf-8 allows", binaryState (fyrelState ("stateVersion=\"1\" qrleShownUserPreset=\"\xc1\x81\xe0\x80\x81\"")) },
        { "only a byte-order mark", binaryState ("\xef\xbb\xbf") },
        { "other root", binaryState ("<OTHER stateVersion=\"1\"><PARAMETERS><PARAM id=\"drive\" value=\"77\"/></PARAMETERS></OTHER>") },
        { "version 2", binaryState (fyrelState ("stateVersion=\"2\" editorW=\"700\" editorH=\"430\"")) },
        { "version 0", binaryState (fyrelState ("stateVersion=\"0\"")) },
        { "no version", binaryState (fyrelState ("editorW=\"700\" editorH=\"430\"")) },
        { "self-referring entity", binaryState ("<?xml version=\"1.0\"?><!DOCTYPE FYREL [<!ENTITY e \"&e;\">]>"
                                                "<FYREL stateVersion=\"1\" qrleShownUserPreset=\"&e;\"/>") },
        { "entity declaration", binaryState ("<!ENTITY x \"y\"><FYREL stateVersion=\"1\" editorW=\"700\" editorH=\"430\"/>") },
        { "2,000 levels deep", binaryState (nestedState (2000)) },
        { "30,000 levels deep", binaryState (nestedState (30000)) },
        { "30,000 entries", binaryState (stateWithEntries (30000)) },
        { "cut after the shown user preset", binaryState ("<FYREL stateVersion=\"1\" qrleShownUserPreset=\"Other\"") },
        { "cut after the editor width", binaryState ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <FYREL stateVersion=\"1\" editorW=\"900\"") },
        { "cut inside the root's end tag", binaryState (valid.substr (0, valid.size() - 1)) },
        { "cut inside a character reference", binaryState ("<FYREL stateVersion=\"1\"><PARAMETERS>&#x42") },
        { "unclosed character reference", binaryState ("<FYREL stateVersion=\"1\" qrleShownUserPreset=\"&#x42\"/>") },
        // The framework would save the entry again, spelling the character as a reference.
        { "a control character in an entry's id", binaryState ("<FYREL stateVersion=\"1\"><PARAMETERS><PARAM id=\"p\x18\" value=\"1\"/></PARAMETERS></FYREL>") },
    };

    // Non-default values everywhere, so any partial restore would show up in the saved bytes.
    setPlain (processor, "drive", 44.0f);
    processor.editorW = 900;
    processor.editorH = 600;
    processor.shownSound.presetIndex = 7;
    showUserPreset ("Before");
    const auto before = stateOf (processor);

    for (const auto& [description, block] : cases)
    {
        restore (processor, block);
        // Revision is still 0 because no restore in this test is accepted.
        EXPECT_EQ (processor.shownSound.revision.load(), 0) << description;
        EXPECT_EQ (stateOf (processor), before) << description;
        EXPECT_EQ (presetName(), "Before") << description;
    }

    // A null pointer with size 0 is refused the same way.
    processor.setStateInformation (nullptr, 0);
    EXPECT_EQ (stateOf (processor), before);
}

TEST_F (SavedState, ACharacterReadsOnlyWhenXmlHasItAndElseNothingChanges)
{
    setPlain (processor, "drive", 44.0f);
    showUserPreset ("Before");
    const auto before = stateOf (processor);

    // Each entry pairs a spelling with the text it must read as, or with nothing when the whole
    // state must be refused.
    for (const auto& [spelling, text] : fyrel::test::spelledCharacters)
    {
        // Reset to the known state first. That restore itself raises revision, so revision is read
        // after it.
        restore (processor, before);
        const auto revision = processor.shownSound.revision.load();

        restore (processor, binaryState (fyrelState ("stateVersion=\"1\" qrleShownUserPreset=\"A" + std::string (spelling) + "B\"")));

        if (text.has_value())
        {
            EXPECT_EQ (processor.shownSound.revision.load(), revision + 1) << spelling;
            EXPECT_EQ (presetName(), juce::String::fromUTF8 (("A" + *text + "B").c_str())) << spelling;

            FyrelAudioProcessor other;
            restore (other, stateOf (processor));
            // A name that was read must save and restore without its bytes changing.
            EXPECT_EQ (stateOf (other), stateOf (processor)) << spelling;
        }
        else
        {
            EXPECT_EQ (processor.shownSound.revision.load(), revision) << spelling;
            EXPECT_EQ (stateOf (processor), before) << spelling;
            EXPECT_EQ (presetName(), "Before") << spelling;
        }
    }
}

TEST_F (SavedState, APresetNameXmlCannotCarryIsLeftOutAndTheRestOfTheStateStillReads)
{
    // A non-default drive shows that the rest of the state still reads after the name is left out.
    setPlain (processor, "drive", 63.0f);

    // The preset rules take U+FFFE and U+FFFF in a name; the framework would write each as a
    // reference that no reader of a state takes.
    for (const auto* name : { "Noise \xef\xbf\xbe", "Noise \xef\xbf\xbf" })
    {
        showUserPreset (juce::String::fromUTF8 (name));
        const auto block = stateOf (processor);
        EXPECT_EQ (xmlTextOf (block).find ("qrleShownUserPreset"), std::string::npos) << xmlTextOf (block);

        FyrelAudioProcessor other;
        restore (other, block);
        // The state without the name is still accepted as a whole.
        EXPECT_EQ (other.shownSound.revision.load(), 1) << name;
        EXPECT_FLOAT_EQ (other.rawDrive->load(), 63.0f) << name;
        EXPECT_EQ (other.shownSound.userPresetName, "") << name;
    }
}

TEST_F (SavedState, NonFiniteStoredValuesReadAsTheDefault)
{
    // Non-default starting values tell a fallback to the default apart from a value left
    // untouched: drive was 35, and nan must read as 20.
    setPlain (processor, "drive", 35.0f);
    setPlain (processor, "incal", 2.0f);

    restore (processor, binaryState ("<FYREL stateVersion=\"1\"><PARAMETERS><PARAM id=\"drive\" value=\"nan\"/><PARAM id=\"tone\" value=\"inf\"/>"
                                     "<PARAM id=\"mix\" value=\"-nan\"/><PARAM id=\"output\" value=\"1e99\"/><PARAM id=\"incal\" value=\"-1.5\"/></PARAMETERS></FYREL>"));

    EXPECT_EQ (processor.rawDrive->load(), 20.0f);
    EXPECT_EQ (processor.rawTone->load(), 0.0f);
    EXPECT_EQ (processor.rawMix->load(), 100.0f);
    EXPECT_EQ (processor.rawOutput->load(), 12.0f); // finite but out of range: the range clamps it
    EXPECT_EQ (processor.rawIncal->load(), -1.5f);
    EXPECT_EQ (processor.shownSound.revision.load(), 1);
}

TEST_F (SavedState, EntriesWithoutAnIdAreDroppedSoARestoreSavesTheSameBytesAgain)
{
    // One entry has an empty id and one has no id at all. Both are dropped, and only drive's 61 is
    // applied.
    restore (processor, binaryState ("<FYREL stateVersion=\"1\"><PARAMETERS><PARAM id=\"\" value=\"3.0\"/><PARAM value=\"4.0\"/>"
                                     "<PARAM id=\"drive\" value=\"61.0\"/></PARAMETERS></FYREL>"));
    ASSERT_EQ (processor.shownSound.revision.load(), 1);
    EXPECT_EQ (processor.rawDrive->load(), 61.0f);

    const auto saved = stateOf (processor);
    // The dropped entries must not come back in the saved text.
    EXPECT_EQ (xmlTextOf (saved).find ("id=\"\""), std::string::npos) << xmlTextOf (saved);

    FyrelAudioProcessor other;
    restore (other, saved);
    EXPECT_EQ (stateOf (other), saved);
}

TEST_F (SavedState, LongestPresetNameOfMarkupCharactersStillRoundTrips)
{
    // The bounds on what a state may hold count markup characters; a name may be full of them.
    const auto name = juce::String::repeatedString ("<=", 32);
    showUserPreset (name);

    FyrelAudioProcessor other;
    restore (other, stateOf (processor));
    EXPECT_EQ (other.shownSound.revision.load(), 1);
    EXPECT_EQ (other.shownSound.userPresetName, name);
}

/*
 * Wraps the engine as a plug-in. It builds five float parameters from a table and two boolean
 * switches, and caches their raw atomics. Each block gets one snapshot of those atomics, in normal
 * processing and in bypass alike, so the compensated latency never changes. After each prepared
 * block it raises the input and output peak holds and stores the residual ratio for the meters.
 * The saved state wraps the parameter tree together with the editor size and the shown preset,
 * whose fields are guarded by the shownSound spin lock. A user preset name is saved only while
 * Drive, Tone, Mix and Output still equal userSoundSnapshot.
 */
#include "plugin/PluginProcessor.h"

#include "editor/FyrelAudioProcessorEditor.h"
#include "engine/Meters.h"
#include "plugin/FiniteFloatParameter.h"
#include "plugin/ProductIdentity.h"
#include "plugin/SavedStateReader.h"
#include "toolkit/ui/XmlParserGuard.h"

namespace
{
// One row per float parameter, all of which createLayout turns into FiniteFloatParameter objects:
// the ID, the host name, the range with its step, the default and the unit label.
struct FloatParameterRow
{
    const char* id;
    const char* name;
    float minimum;
    float maximum;
    float step;
    float defaultValue;
    const char* label;
};

// Host order is table order, then the two switches.
constexpr FloatParameterRow floatParameterTable[] {
    { "drive",  "Drive",       0.0f, 100.0f, 0.1f,  20.0f,  "%" },
    { "tone",   "Tone",       -6.0f,   6.0f, 0.01f,  0.0f,  "dB" },
    { "mix",    "Mix",         0.0f, 100.0f, 0.1f,  100.0f, "%" },
    { "output", "Output",    -12.0f,  12.0f, 0.01f,  0.0f,  "dB" },
    { "incal",  "Input Cal", -12.0f,  12.0f, 0.01f,  0.0f,  "dB" },
};

// The version hint on every parameter ID. It is separate from stateVersion, which alone decides
// whether setStateInformation accepts a saved state.
constexpr int parameterVersionHint = 1;
// A saved state whose stateVersion property differs from this is ignored as a whole when
// restoring.
constexpr int stateVersion = 1;

const juce::Identifier stateType { "FYREL" };
const juce::Identifier stateVersionId { "stateVersion" };
const juce::Identifier editorWId { "editorW" };
const juce::Identifier editorHId { "editorH" };
const juce::Identifier shownPresetId { "qrleShownPreset" };
const juce::Identifier shownUserPresetId { "qrleShownUserPreset" };

// Only exactly mono or exactly stereo passes; every other channel set is rejected.
bool isMonoOrStereo (const juce::AudioChannelSet& set)
{
    return set == juce::AudioChannelSet::mono() || set == juce::AudioChannelSet::stereo();
}
} // namespace

// Both buses default to stereo. The tree state is built from createLayout before the body runs, so
// every ID looked up below exists.
FyrelAudioProcessor::FyrelAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, "PARAMETERS", createLayout())
{
    // These cached pointers let the audio thread read each value without a tree lookup. They hold
    // plain values, not normalised ones, for example 20 for a Drive of 20%.
    rawDrive = parameters.getRawParameterValue ("drive");
    rawTone = parameters.getRawParameterValue ("tone");
    rawMix = parameters.getRawParameterValue ("mix");
    rawOutput = parameters.getRawParameterValue ("output");
    rawAuto = parameters.getRawParameterValue ("auto");
    rawPower = parameters.getRawParameterValue ("power");
    rawIncal = parameters.getRawParameterValue ("incal");
}

FyrelAudioProcessor::~FyrelAudioProcessor() = default;

juce::AudioProcessorValueTreeState::ParameterLayout FyrelAudioProcessor::createLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    for (const auto& row : floatParameterTable)
    {
        layout.add (std::make_unique<FiniteFloatParameter> (
            juce::ParameterID { row.id, parameterVersionHint },
            row.name,
            juce::NormalisableRange<float> { row.minimum, row.maximum, row.step },
            row.defaultValue,
            juce::AudioParameterFloatAttributes().withLabel (row.label)));
    }

    // Both switches default to on and follow the table's five floats in host order.
    layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { "auto", parameterVersionHint }, "Auto", true));
    layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { "power", parameterVersionHint }, "Power", true));
    return layout;
}

const juce::String FyrelAudioProcessor::getName() const { return fyrel::productName; }

// The latency is read from the engine only after it has been prepared for this rate and block
// size, so the host compensates for the delay set here.
void FyrelAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    engine.prepare (sampleRate, maximumExpectedSamplesPerBlock);
    setLatencySamples (engine.latency);
}

void FyrelAudioProcessor::releaseResources() {}

void FyrelAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    runEngine (buffer, false);
}

// The framework's own bypass would pass the input straight through, ahead of the latency the
// host compensates for.
void FyrelAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    runEngine (buffer, true);
}

// All seven values are loaded once at the start, so the whole block sees one consistent set even
// while the host moves the controls.
void FyrelAudioProcessor::runEngine (juce::AudioBuffer<float>& buffer, bool bypassed) noexcept
{
    const juce::ScopedNoDenormals noDenormals;

    const fyrel::ParameterValues values { rawDrive->load(), rawTone->load(), rawMix->load(), rawOutput->load(),
                                          rawIncal->load(), rawAuto->load(), rawPower->load() };
    const auto numInputChannels = getTotalNumInputChannels();

    // Before the first preparation the block passes untouched and the meters hear nothing.
    if (! (bypassed ? engine.processBypassed (buffer, numInputChannels, values)
                    : engine.process (buffer, numInputChannels, values)))
        return;

    // Peaks only rise here; the meter thread empties them by exchange, so a loud block that lands
    // between two reads still shows. The residual ratio is simply overwritten with the latest
    // block's value.
    fyrel::raisePeakHold (inputPeakHold, engine.blockDryPeak);
    residualRatio.store (engine.blockResidualRatio, std::memory_order_relaxed);
    // The output peak is taken from the processed buffer over every one of its channels.
    fyrel::raisePeakHold (outputPeakHold, fyrel::bufferPeak (buffer));
}

double FyrelAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool FyrelAudioProcessor::acceptsMidi() const { return false; }
bool FyrelAudioProcessor::producesMidi() const { return false; }
bool FyrelAudioProcessor::isMidiEffect() const { return false; }

juce::AudioProcessorEditor* FyrelAudioProcessor::createEditor()
{
    return new FyrelAudioProcessorEditor (*this);
}

bool FyrelAudioProcessor::hasEditor() const { return true; }

// Exactly one program is exposed; selecting it or renaming it has no effect.
int FyrelAudioProcessor::getNumPrograms() { return 1; }
int FyrelAudioProcessor::getCurrentProgram() { return 0; }
void FyrelAudioProcessor::setCurrentProgram (int) {}
// The one program is the sound the plug-in opens with; hosts list it by name.
const juce::String FyrelAudioProcessor::getProgramName (int) { return "Default"; }
void FyrelAudioProcessor::changeProgramName (int, const juce::String&) {}

bool FyrelAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    // For example, mono in with stereo out passes, while stereo in with mono out fails the final
    // test.
    const auto in = layouts.getMainInputChannelSet();
    const auto out = layouts.getMainOutputChannelSet();

    if (! isMonoOrStereo (in) || ! isMonoOrStereo (out))
        return false;

    // Mono may widen to stereo, never the other way round.
    return in == out || in == juce::AudioChannelSet::mono();
}

// These four are the parameters the preset adapter does not exclude, so they make up a user sound.
std::array<float, 4> FyrelAudioProcessor::currentUserSoundValues() const noexcept
{
    return { rawDrive->load(), rawTone->load(), rawMix->load(), rawOutput->load() };
}

// The snapshot is copied under the spin lock and compared after the lock is released.
bool FyrelAudioProcessor::shownUserSoundMatches() const
{
    const auto current = currentUserSoundValues();
    std::array<float, 4> snapshot;

    {
        const juce::SpinLock::ScopedLockType lock (shownSound.lock);
        snapshot = userSoundSnapshot;
    }

    // Exact comparison on purpose: the name stays only while the sound is bit for bit the one
    // that was saved, and a NaN never matches.
    for (size_t i = 0; i < current.size(); ++i)
        if (! (current[i] == snapshot[i]))
            return false;

    return true;
}

// User presets leave out Power, Input Cal and Auto. Sharing shownSound lets the preset code and
// this processor read and write the same shown-preset fields.
quarle::presets::Adapter FyrelAudioProcessor::makeUserPresetAdapter()
{
    quarle::presets::Adapter adapter;
    adapter.processor = this;
    adapter.productCode = fyrel::productCode;
    adapter.folderName = fyrel::productName;
    adapter.excludedParameterIds = { "power", "incal", "auto" };
    adapter.shownSound = &shownSound;
    return adapter;
}

// Writes an FYREL tree holding stateVersion, the editor size if known, the shown preset fields and
// the parameter tree as a child, then stores it as binary XML.
void FyrelAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::ValueTree state { stateType };
    state.setProperty (stateVersionId, stateVersion, nullptr);

    const auto width = editorW.load (std::memory_order_relaxed);
    const auto height = editorH.load (std::memory_order_relaxed);

    // A size of zero or below means none is known yet. Nothing is written, so a later restore
    // reads back 0.
    if (width > 0 && height > 0)
    {
        state.setProperty (editorWId, width, nullptr);
        state.setProperty (editorHId, height, nullptr);
    }

    // These are copied out under the lock so the checks below run without holding it.
    int presetIndex;
    juce::String userPresetName;

    {
        const juce::SpinLock::ScopedLockType lock (shownSound.lock);
        presetIndex = shownSound.presetIndex;
        userPresetName = shownSound.userPresetName;
    }

    // A user preset's name is only worth restoring while the sound is still that preset. Nor is
    // one that XML cannot carry (preset names may hold U+FFFE and U+FFFF): the framework would
    // write it as a reference that makes the whole state unreadable.
    if (userPresetName.isNotEmpty() && (! shownUserSoundMatches() || ! kivo4::ui::detail::isXmlText (userPresetName)))
        userPresetName.clear();

    // A negative index means no factory preset is shown, so no property is written.
    if (presetIndex >= 0)
        state.setProperty (shownPresetId, presetIndex, nullptr);

    if (userPresetName.isNotEmpty())
        state.setProperty (shownUserPresetId, userPresetName, nullptr);

    state.appendChild (parameters.copyState(), nullptr);

    if (const auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);
}

// Data that fails to parse, carries another tag or has a different version leaves every parameter
// and field as it was.
void FyrelAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto xml = fyrel::parseSavedState (data, sizeInBytes);

    // The tag name is compared without regard to case.
    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (stateType.toString()))
        return;

    const auto state = juce::ValueTree::fromXml (*xml);

    if (! state.isValid() || static_cast<int> (state.getProperty (stateVersionId, 0)) != stateVersion)
        return;

    // Without a parameter child the current parameter values stay. With one, the child is passed
    // through cleanParameterState before it replaces the tree.
    if (const auto parameterState = state.getChildWithName (parameters.state.getType()); parameterState.isValid())
        parameters.replaceState (fyrel::cleanParameterState (parameterState));

    // A missing size restores as 0, which getStateInformation treats as unknown.
    editorW.store (static_cast<int> (state.getProperty (editorWId, 0)), std::memory_order_relaxed);
    editorH.store (static_cast<int> (state.getProperty (editorHId, 0)), std::memory_order_relaxed);

    // Any stored index below -1 is clamped to -1, meaning no factory preset; for example, -5
    // becomes -1. A missing property gives -1 too.
    const auto presetIndex = state.hasProperty (shownPresetId)
                                 ? juce::jmax (-1, static_cast<int> (state.getProperty (shownPresetId)))
                                 : -1;
    const auto userPresetName = state.getProperty (shownUserPresetId).toString();

    {
        const juce::SpinLock::ScopedLockType lock (shownSound.lock);
        shownSound.presetIndex = presetIndex;
        shownSound.userPresetName = userPresetName;
    }

    // The revision is raised only after both fields are written, outside the lock.
    ++shownSound.revision;

    // Restored values are the ones the named preset stands for from now on.
    const auto restored = currentUserSoundValues();
    // These values are read after replaceState, so the snapshot holds the restored sound. When
    // there is no user name, the previous snapshot stays.
    const juce::SpinLock::ScopedLockType lock (shownSound.lock);

    if (shownSound.userPresetName.isNotEmpty())
        userSoundSnapshot = restored;
}

// The framework calls this for each new plug-in instance and takes ownership of the returned
// processor.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new FyrelAudioProcessor();
}

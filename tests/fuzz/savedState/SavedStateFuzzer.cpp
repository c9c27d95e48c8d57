// Feeds a restore whatever bytes a host or a damaged project might hand it. The first byte picks
// the shape: raw bytes as they come, or the rest as XML text inside a well-formed binary header,
// so the fuzzer also reaches the tree rules behind the framework's parser.
//
// Beyond not crashing, a restore must leave the processor in a state that saves and restores to
// the same bytes, with every parameter finite and inside its range, and every text the reader
// hands on must be well-formed UTF-8.

#include "plugin/PluginProcessor.h"
#include "plugin/SavedStateReader.h"
#include "tests/fuzz/support/WellFormedText.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace
{
juce::MemoryBlock withBinaryHeader (const std::uint8_t* text, std::size_t size)
{
    juce::MemoryOutputStream out;
    out.writeInt (0x21324356);
    out.writeInt (static_cast<int> (size));
    out.write (text, size);
    out.writeByte (0);
    return out.getMemoryBlock();
}

juce::MemoryBlock saved (FyrelAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

void check (bool condition)
{
    if (! condition)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    // Never shut down: the fuzzer ends the process from inside its own exit handlers, after
    // JUCE's own statics are gone.
    juce::initialiseJuce_GUI();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;

    const auto input = (data[0] & 1) == 0 ? juce::MemoryBlock (data + 1, size - 1)
                                          : withBinaryHeader (data + 1, size - 1);

    if (const auto xml = fyrel::parseSavedState (input.getData(), static_cast<int> (input.getSize())))
        fyrel::fuzz::checkWellFormed (*xml);

    FyrelAudioProcessor processor;
    processor.setStateInformation (input.getData(), static_cast<int> (input.getSize()));
    fyrel::fuzz::checkWellFormed (processor.shownSound.userPresetName);

    for (auto* parameter : processor.getParameters())
    {
        const auto value = parameter->getValue();
        check (std::isfinite (value) && value >= 0.0f && value <= 1.0f);
    }

    const auto first = saved (processor);

    FyrelAudioProcessor again;
    again.setStateInformation (first.getData(), static_cast<int> (first.getSize()));
    check (again.shownSound.revision.load() == 1);
    check (saved (again) == first);
    return 0;
}

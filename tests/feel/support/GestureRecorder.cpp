/*
 * Records what a processor tells its listeners about one parameter, and checks that sequence
 * against a host's rules. The constructor registers with the processor and the destructor
 * unregisters, so the recorder must not outlive the processor. Changes and gesture begins and ends
 * for any other index are dropped. The rest go through record, which appends a timestamped entry
 * and then calls onEvent; any entry recorded while onEvent runs is marked nested. text, faults and
 * gestures each read the same entry list in order, and clear empties it.
 */
#include "GestureRecorder.h"

namespace kivo4::testing
{
GestureRecorder::GestureRecorder (juce::AudioProcessor& owner, juce::RangedAudioParameter& p) :
    processor (owner),
    parameter (p)
{
    processor.addListener (this);
}

GestureRecorder::~GestureRecorder()
{
    processor.removeListener (this);
}

void GestureRecorder::audioProcessorParameterChanged (juce::AudioProcessor*, int index, float newValue)
{
    if (index != parameter.getParameterIndex())
        return;

    // newValue arrives normalised to 0..1. convertFrom0to1 stores it in the parameter's own units,
    // so text shows "25.00" rather than "0.25".
    record (Entry::Kind::value, parameter.convertFrom0to1 (newValue), true, false);
}

void GestureRecorder::audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index)
{
    gestureChanged (index, true);
}

void GestureRecorder::audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index)
{
    gestureChanged (index, false);
}

void GestureRecorder::gestureChanged (int index, bool gestureIsStarting)
{
    if (index != parameter.getParameterIndex())
        return;

    record (gestureIsStarting ? Entry::Kind::begin : Entry::Kind::end, 0.0f, false, gestureIsStarting);
}

void GestureRecorder::record (Entry::Kind kind, float value, bool isValue, bool starting)
{
    // insideCallback is read before onEvent runs, so the entry that triggers the callback is never
    // marked nested. Only entries recorded during the callback are.
    entries.push_back ({kind, value, juce::Time::getMillisecondCounterHiRes(), insideCallback});

    if (onEvent)
    {
        // The setter restores the previous value on exit, so a nested record leaves the flag true
        // until the outermost onEvent returns.
        const juce::ScopedValueSetter<bool> inside (insideCallback, true);
        onEvent (isValue, starting);
    }
}

juce::String GestureRecorder::text() const
{
    juce::StringArray words;

    for (const auto& entry : entries)
    {
        if (entry.kind == Entry::Kind::begin)
            words.add ("begin");
        else if (entry.kind == Entry::Kind::end)
            words.add ("end");
        else
            words.add (juce::String (entry.value, 2));
    }

    return words.joinIntoString (" ");
}

// A single open flag is carried through the entries, and addIfNotAlreadyThere lists each kind of
// fault once. Example: "begin begin end end" gives "begin inside a gesture; end without a begin".
juce::String GestureRecorder::faults() const
{
    juce::StringArray found;
    bool open = false;

    for (const auto& entry : entries)
    {
        if (entry.nested)
            found.addIfNotAlreadyThere ("a call inside the host's callback for another");

        if (entry.kind == Entry::Kind::begin)
        {
            if (open)
                found.addIfNotAlreadyThere ("begin inside a gesture");

            open = true;
        }
        else if (entry.kind == Entry::Kind::end)
        {
            if (! open)
                found.addIfNotAlreadyThere ("end without a begin");

            open = false;
        }
        else if (! open)
        {
            found.addIfNotAlreadyThere ("value outside a gesture");
        }
    }

    if (open)
        found.add ("gesture left open");

    return found.joinIntoString ("; ");
}

// Entries are grouped from each begin. A value or end before the first begin is dropped. A value
// after an end joins the gesture that just ended, and a second end overwrites its endedMs.
std::vector<GestureRecorder::Gesture> GestureRecorder::gestures() const
{
    std::vector<Gesture> result;

    for (const auto& entry : entries)
    {
        if (entry.kind == Entry::Kind::begin)
            result.push_back ({{}, entry.timeMs, 0.0});
        else if (! result.empty() && entry.kind == Entry::Kind::end)
            result.back().endedMs = entry.timeMs;
        else if (! result.empty())
            result.back().values.push_back (entry.value);
    }

    return result;
}

void GestureRecorder::clear()
{
    entries.clear();
}
} // namespace kivo4::testing

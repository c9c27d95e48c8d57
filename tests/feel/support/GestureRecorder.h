#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace kivo4::testing
{
/** Listens to a real processor as a host's plug-in wrapper does and records what it is told
    about one parameter: the begin and end of change gestures and every value, with the time
    each arrived. */
class GestureRecorder : private juce::AudioProcessorListener
{
public:
    GestureRecorder (juce::AudioProcessor& processor, juce::RangedAudioParameter& parameter);
    ~GestureRecorder() override;

    struct Gesture
    {
        std::vector<float> values; // in the parameter's units
        double beganMs = 0.0;
        double endedMs = 0.0; // 0 while the gesture is open
    };

    /** The log in words, values in the parameter's units with two decimals:
        "begin 25.00 30.00 end". */
    juce::String text() const;

    /** What a host would object to: a value outside a gesture, a begin inside one, an end
        without a begin, a gesture left open, or a call that arrives while the host is still
        inside its callback for an earlier one. Empty when the log is sound. */
    juce::String faults() const;

    std::vector<Gesture> gestures() const;

    void clear();

    /** Called on the message thread at every begin, value or end, after it is recorded. */
    std::function<void (bool isValue, bool starting)> onEvent;

private:
    struct Entry
    {
        enum class Kind
        {
            begin,
            value,
            end
        };

        Kind kind;
        float value;
        double timeMs;
        bool nested;
    };

    void record (Entry::Kind kind, float value, bool isValue, bool starting);

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float newValue) override;
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override;
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override;
    void gestureChanged (int index, bool starting);

    juce::AudioProcessor& processor;
    juce::RangedAudioParameter& parameter;
    std::vector<Entry> entries;
    bool insideCallback = false;
};
} // namespace kivo4::testing

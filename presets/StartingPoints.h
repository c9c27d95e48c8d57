#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

namespace fyrel::presets
{
/** One factory starting point: a setting of Drive, Tone and Mix for a common source. Output,
    AUTO and POWER are not part of it: every starting point sets them to 0 dB, on and on. */
struct StartingPoint
{
    const char* name;
    float drive; // %
    float tone;  // dB
    float mix;   // %
};

inline constexpr std::array<StartingPoint, 12> table { {
    { "Drum Bus Glue", 38.0f, 0.0f, 100.0f },
    { "808 Weight", 55.0f, -1.5f, 100.0f },
    { "Kick Punch", 45.0f, 0.0f, 85.0f },
    { "Snare Crack", 60.0f, 1.5f, 80.0f },
    { "Bass DI Warmth", 42.0f, -1.0f, 100.0f },
    { "Lead Vocal Warmth", 30.0f, 0.5f, 100.0f },
    { "Backing Vocal Melt", 52.0f, -0.5f, 90.0f },
    { "Acoustic Body", 26.0f, -0.5f, 100.0f },
    { "Piano Glue", 22.0f, 0.0f, 100.0f },
    { "Synth Heat", 68.0f, 1.0f, 100.0f },
    { "Mix Bus 10 Percent", 18.0f, 0.0f, 100.0f },
    { "Parallel Crush", 100.0f, 2.0f, 35.0f },
} };

/** Sets the starting point's six parameters, each as a host gesture of its own; the input
    calibration stays where the user set it. An index outside the table does nothing. */
void apply (juce::AudioProcessorValueTreeState& parameters, int index);
} // namespace fyrel::presets

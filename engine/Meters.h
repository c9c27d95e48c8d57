#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>

namespace fyrel
{
/** Raises a peak hold that another thread empties by exchanging it with −1: lock-free, and a
    larger value that lands in between is never lowered. */
void raisePeakHold (std::atomic<float>& hold, float peak) noexcept;

/** The largest magnitude over every channel and sample of a buffer; 0 without channels. */
float bufferPeak (const juce::AudioBuffer<float>& buffer) noexcept;
} // namespace fyrel

// How fast the engine runs against the one cost no implementation can avoid: the same
// oversampler's up- and down-sampling round trip on the same buffers. Every iteration times one
// floor round trip and one processBlock back to back, so the ratio compares the two under the
// same conditions even on a busy machine; the table printed at the end gives the median ratio
// over the repetitions for every rate, block size and parameter movement.

#include "plugin/PluginProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{
const double rates[] { 44100.0, 48000.0, 96000.0, 192000.0 };
const int blockSizes[] { 64, 512, 4096 };

/** Stereo noise at about −9 dBFS, the same every run. */
juce::AudioBuffer<float> sourceBlock (int numSamples)
{
    juce::AudioBuffer<float> source (2, numSamples);
    juce::Random random (42);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < numSamples; ++i)
            source.setSample (c, i, 0.35f * (2.0f * random.nextFloat() - 1.0f));

    return source;
}

void copyInto (juce::AudioBuffer<float>& buffer, const juce::AudioBuffer<float>& source)
{
    for (int c = 0; c < 2; ++c)
        buffer.copyFrom (c, 0, source, c, 0, source.getNumSamples());
}

/** Automation as a host sends it: every block a new value, so every smoother ramps and the
    drive-dependent fields are worked out again on every sample. */
void moveParameters (FyrelAudioProcessor& processor, std::int64_t block)
{
    const auto phase = static_cast<float> (block % 400) / 400.0f;
    const auto sweep = phase < 0.5f ? 2.0f * phase : 2.0f - 2.0f * phase;
    processor.rawDrive->store (100.0f * sweep);
    processor.rawTone->store (-6.0f + 12.0f * sweep);
    processor.rawMix->store (50.0f + 50.0f * sweep);
    processor.rawOutput->store (-6.0f * sweep);
}

void engineAgainstFloor (benchmark::State& state, double rate, int blockSize, bool moving)
{
    using Clock = std::chrono::steady_clock;

    FyrelAudioProcessor processor;
    processor.setRateAndBufferSizeDetails (rate, blockSize);
    processor.prepareToPlay (rate, blockSize);

    // The floor is built exactly as the engine builds its own oversampler.
    juce::dsp::Oversampling<float> oversampler (2, static_cast<size_t> (processor.engine.osOrder),
                                                juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, false);
    oversampler.initProcessing (static_cast<size_t> (blockSize));

    const auto source = sourceBlock (blockSize);
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    std::int64_t block = 0;
    Clock::duration engineTime {}, floorTime {};

    for (auto _ : state)
    {
        if (moving)
            moveParameters (processor, block++);

        const auto start = Clock::now();
        copyInto (buffer, source);
        juce::dsp::AudioBlock<float> audio (buffer);
        oversampler.processSamplesUp (audio);
        oversampler.processSamplesDown (audio);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));

        const auto middle = Clock::now();
        copyInto (buffer, source);
        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));

        const auto end = Clock::now();
        floorTime += middle - start;
        engineTime += end - middle;
        state.SetIterationTime (std::chrono::duration<double> (end - middle).count());
    }

    const auto iterations = static_cast<double> (state.iterations());
    const auto microseconds = [iterations] (Clock::duration d) { return std::chrono::duration<double, std::micro> (d).count() / iterations; };
    state.counters["engine_us"] = microseconds (engineTime);
    state.counters["floor_us"] = microseconds (floorTime);
    state.counters["ratio"] = microseconds (engineTime) / microseconds (floorTime);
    state.counters["x_realtime"] = blockSize / (rate * microseconds (engineTime) * 1.0e-6);
}

std::string runName (double rate, int blockSize, bool moving)
{
    return "engine/" + std::to_string (static_cast<int> (rate)) + "/" + std::to_string (blockSize) + (moving ? "/moving" : "/steady");
}

/** Collects the ratio of every repetition, as well as printing the runs as usual. */
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns (const std::vector<Run>& runs) override
    {
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Iteration)
                if (const auto found = run.counters.find ("ratio"); found != run.counters.end())
                    ratios[run.run_name.function_name].push_back (found->second.value);

        ConsoleReporter::ReportRuns (runs);
    }

    void printRatios()
    {
        std::printf ("\nengine/floor: processBlock time over the oversampler's round trip alone, same buffers,\n"
                     "timed back to back; median over the repetitions (at 192 kHz there is no oversampling,\n"
                     "so the floor is a bare copy and the ratio says little)\n");
        std::printf ("%8s %6s %8s %8s\n", "rate", "block", "steady", "moving");

        for (const auto rate : rates)
            for (const auto blockSize : blockSizes)
            {
                const auto steady = median (runName (rate, blockSize, false));
                const auto moving = median (runName (rate, blockSize, true));

                if (steady > 0.0 || moving > 0.0)
                    std::printf ("%8d %6d %8.2f %8.2f\n", static_cast<int> (rate), blockSize, steady, moving);
            }
    }

private:
    double median (const std::string& name)
    {
        auto& values = ratios[name];

        if (values.empty())
            return 0.0;

        std::sort (values.begin(), values.end());
        return values[values.size() / 2];
    }

    std::map<std::string, std::vector<double>> ratios;
};
} // namespace

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;

    for (const auto rate : rates)
        for (const auto blockSize : blockSizes)
            for (const auto moving : { false, true })
                benchmark::RegisterBenchmark (runName (rate, blockSize, moving).c_str(), engineAgainstFloor, rate, blockSize, moving)
                    ->UseManualTime();

    benchmark::Initialize (&argc, argv);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}

#pragma once

#include <array>
#include <vector>

namespace fyrel
{
/** Four floats side by side. The half-band filters keep one lane for each of the four chains
    that never wait on each other: the left and the right channel's direct path and delayed path.
    Lane by lane these are the very same IEEE operations as each chain alone, so the very same
    bits. */
using Quad = float __attribute__ ((vector_size (16)));

/** The framework's 2x, 4x or 1x polyphase half-band IIR oversampler, at its maximum quality and
    without its integer latency, for one or two channels: the same coefficients, the same
    operations in the same order for every channel, the same snapping of tiny states to zero
    after every call, so it gives the framework's output bit for bit. Both channels and both
    paths of a stage run at once, in the four lanes of one vector.

    Allocates only in prepare; processing and reset are real-time safe. */
class HalfBandOversampler
{
public:
    /** Builds the stages for 2^order times oversampling (order 0, 1 or 2) of blocks of up to
        maxBlock samples. */
    void prepare (int order, int maxBlock);

    /** Clears every filter state, as a fresh oversampler starts. */
    void reset() noexcept;

    /** The latency at the base rate, in samples, fractional. */
    float getLatencyInSamples() const noexcept { return latency; }

    int getOversamplingFactor() const noexcept { return 1 << static_cast<int> (stages.size()); }

    /** Upsamples one or two channels of numSamples; returns the oversampled channels, each
        numSamples times the factor long, which the caller may change in place before
        processSamplesDown. Without oversampling they are the input channels themselves. */
    float* const* processSamplesUp (float* const* input, int numChannels, int numSamples) noexcept;

    /** Downsamples the oversampled channels back into numSamples of the given channels. */
    void processSamplesDown (float* const* output, int numChannels, int numSamples) noexcept;

private:
    /** One direction of one 2x stage: the allpass coefficients and states of both paths. */
    struct Filter
    {
        /** Pairs of stages, direct path in lanes 0 and 1, delayed path in lanes 2 and 3. */
        std::vector<Quad> alphas;
        std::vector<Quad> states;

        /** The direct path may hold one stage more than the delayed one; it runs last, in lanes
            0 and 1 only. */
        bool extraDirectStage = false;
        int pairs = 0;

        void design (std::vector<float> directCoefficients, std::vector<float> delayedCoefficients);

        void snapStatesToZero() noexcept;

        /** The second channel's lanes of every state, kept while a single channel runs. */
        void keepSecondChannel() noexcept;
        void restoreSecondChannel() noexcept;

        std::vector<std::array<float, 2>> secondChannel;
    };

    struct Stage
    {
        Filter up, down;
        std::array<float, 2> delayDown {};
        std::array<std::vector<float>, 2> buffer;
        std::array<float*, 2> channels {};
    };

    static void upsample (Stage& stage, const float* const* input, int numChannels, int numSamples) noexcept;
    static void downsample (Stage& stage, float* const* output, int numChannels, int numSamples) noexcept;

    std::vector<Stage> stages;
    float latency = 0.0f;
    std::array<float*, 2> passThrough {};
};
} // namespace fyrel

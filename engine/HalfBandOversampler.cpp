#include "engine/HalfBandOversampler.h"

#include <juce_dsp/juce_dsp.h>

namespace fyrel
{
namespace
{
/** The framework's transition widths and stopband attenuations at its maximum quality: stage n
    of the chain, up and down. */
struct StageDesign
{
    float widthUp, attenuationUp, widthDown, attenuationDown;
};

StageDesign designOfStage (int n) noexcept
{
    const auto firstStageNarrowing = n == 0 ? 0.5f : 1.0f;
    return { 0.10f * firstStageNarrowing, -90.0f + 10.0f * (float) n, 0.12f * firstStageNarrowing, -75.0f + 10.0f * (float) n };
}

/** The first-order allpass coefficients of a half-band design in the order the framework runs
    them: the direct path's, then the delayed path's after its pure delay. */
std::vector<float> allpassCoefficients (float transitionWidth, float attenuationDb)
{
    const auto structure = juce::dsp::FilterDesign<float>::designIIRLowpassHalfBandPolyphaseAllpassMethod (transitionWidth, attenuationDb);
    std::vector<float> coefficients;

    for (int i = 0; i < structure.directPath.size(); ++i)
        coefficients.push_back (structure.directPath.getObjectPointer (i)->coefficients[0]);

    for (int i = 1; i < structure.delayedPath.size(); ++i)
        coefficients.push_back (structure.delayedPath.getObjectPointer (i)->coefficients[0]);

    return coefficients;
}

constexpr Quad quad (float a, float b, float c, float d) noexcept { return Quad { a, b, c, d }; }

using QuadMask = int __attribute__ ((vector_size (16)));

/** Lanes 0 and 1 of the first, lanes 2 and 3 of the second. */
inline Quad lowFromFirst (Quad first, Quad second) noexcept
{
    return __builtin_shufflevector (first, second, 0, 1, 6, 7);
}

/** The most stage pairs a kernel is built for; the framework's designs need at most three. */
constexpr int mostPairs = 8;

/** A filter's four chains with every coefficient and state in a register, so that each
    stage's recurrence is the only thing a sample waits for and successive samples' stages
    overlap. Stage by stage the operations are the framework's: output = alpha * input + state,
    then state = input - alpha * output. */
template <int pairs, bool extra>
struct Chains
{
    static constexpr size_t count = pairs + (extra ? 1 : 0);

    Chains (const Quad* alphas, const Quad* states) noexcept
    {
        for (size_t k = 0; k < count; ++k)
        {
            alpha[k] = alphas[k];
            state[k] = states[k];
        }
    }

    void keep (Quad* states) const noexcept
    {
        for (size_t k = 0; k < count; ++k)
            states[k] = state[k];
    }

    forcedinline Quad step (Quad input) noexcept
    {
       #pragma GCC unroll 16
        for (size_t k = 0; k < (size_t) pairs; ++k)
        {
            const auto output = alpha[k] * input + state[k];
            state[k] = input - alpha[k] * output;
            input = output;
        }

        if constexpr (extra)
        {
            // The direct path's last stage: lanes 0 and 1 only.
            const auto output = alpha[pairs] * input + state[pairs];
            state[pairs] = lowFromFirst (input - alpha[pairs] * output, state[pairs]);
            input = lowFromFirst (output, input);
        }

        return input;
    }

    Quad alpha[count], state[count];
};

template <int pairs, bool extra, typename Load, typename Store>
void runChains (Quad* alphas, Quad* states, int numSamples, Load load, Store store) noexcept
{
    Chains<pairs, extra> chains (alphas, states);

    for (int i = 0; i < numSamples; ++i)
        store (i, chains.step (load (i)));

    chains.keep (states);
}

template <int pairs, typename Load, typename Store>
void runChainsWith (bool extra, Quad* alphas, Quad* states, int numSamples, Load load, Store store) noexcept
{
    if (extra)
        runChains<pairs, true> (alphas, states, numSamples, load, store);
    else
        runChains<pairs, false> (alphas, states, numSamples, load, store);
}

/** Picks the kernel built for the filter's number of stage pairs. */
template <typename Load, typename Store>
void runChains (int pairs, bool extra, Quad* alphas, Quad* states, int numSamples, Load load, Store store) noexcept
{
    switch (pairs)
    {
        case 1: runChainsWith<1> (extra, alphas, states, numSamples, load, store); break;
        case 2: runChainsWith<2> (extra, alphas, states, numSamples, load, store); break;
        case 3: runChainsWith<3> (extra, alphas, states, numSamples, load, store); break;
        case 4: runChainsWith<4> (extra, alphas, states, numSamples, load, store); break;
        case 5: runChainsWith<5> (extra, alphas, states, numSamples, load, store); break;
        case 6: runChainsWith<6> (extra, alphas, states, numSamples, load, store); break;
        case 7: runChainsWith<7> (extra, alphas, states, numSamples, load, store); break;
        case 8: runChainsWith<8> (extra, alphas, states, numSamples, load, store); break;
        default: break;
    }
}
} // namespace

void HalfBandOversampler::Filter::design (std::vector<float> directCoefficients, std::vector<float> delayedCoefficients)
{
    alphas.clear();

    for (size_t k = 0; k < delayedCoefficients.size(); ++k)
        alphas.push_back (quad (directCoefficients[k], directCoefficients[k], delayedCoefficients[k], delayedCoefficients[k]));

    extraDirectStage = directCoefficients.size() > delayedCoefficients.size();
    pairs = static_cast<int> (delayedCoefficients.size());

    // The kernels are built for 1 to mostPairs pairs and at most one extra direct stage, which
    // holds every design of the framework's (its largest has three pairs and one).
    jassert (pairs >= 1 && pairs <= mostPairs && directCoefficients.size() - delayedCoefficients.size() <= 1);

    if (extraDirectStage)
        alphas.push_back (quad (directCoefficients.back(), directCoefficients.back(), 0.0f, 0.0f));

    states.assign (alphas.size(), Quad {});
    secondChannel.assign (alphas.size(), {});
}

void HalfBandOversampler::Filter::keepSecondChannel() noexcept
{
    for (size_t k = 0; k < states.size(); ++k)
        secondChannel[k] = { states[k][1], states[k][3] };
}

void HalfBandOversampler::Filter::restoreSecondChannel() noexcept
{
    for (size_t k = 0; k < states.size(); ++k)
    {
        states[k][1] = secondChannel[k][0];
        states[k][3] = secondChannel[k][1];
    }
}

void HalfBandOversampler::Filter::snapStatesToZero() noexcept
{
   #if JUCE_DSP_ENABLE_SNAP_TO_ZERO && JUCE_INTEL
    // Anything within 1e-8 of zero becomes zero, and so does NaN, which is within nothing.
    const auto low = quad (-1.0e-8f, -1.0e-8f, -1.0e-8f, -1.0e-8f), high = -low;

    for (auto& state : states)
    {
        const auto keep = (state < low) | (state > high);
        state = (Quad) ((QuadMask) state & keep);
    }
   #endif
}

void HalfBandOversampler::prepare (int order, int maxBlock)
{
    stages.clear();
    stages.resize (static_cast<size_t> (order));

    for (size_t n = 0; n < stages.size(); ++n)
    {
        auto& stage = stages[n];
        const auto design = designOfStage (static_cast<int> (n));

        for (auto [filter, coefficients] : { std::pair { &stage.up, allpassCoefficients (design.widthUp, design.attenuationUp) },
                                             std::pair { &stage.down, allpassCoefficients (design.widthDown, design.attenuationDown) } })
        {
            // The framework runs the first half of the list, rounded up, as the direct path.
            const auto directCount = coefficients.size() - coefficients.size() / 2;
            filter->design ({ coefficients.begin(), coefficients.begin() + (long) directCount },
                            { coefficients.begin() + (long) directCount, coefficients.end() });
        }

        for (size_t c = 0; c < stage.buffer.size(); ++c)
        {
            stage.buffer[c].assign (static_cast<size_t> (maxBlock) << (n + 1), 0.0f);
            stage.channels[c] = stage.buffer[c].data();
        }
    }

    // The latency figure is the framework's own, worked out from the same designs.
    latency = juce::dsp::Oversampling<float> (2, static_cast<size_t> (order), juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, false)
                  .getLatencyInSamples();

    reset();
}

void HalfBandOversampler::reset() noexcept
{
    for (auto& stage : stages)
    {
        std::fill (stage.up.states.begin(), stage.up.states.end(), Quad {});
        std::fill (stage.down.states.begin(), stage.down.states.end(), Quad {});
        stage.delayDown = {};

        for (auto& samples : stage.buffer)
            std::fill (samples.begin(), samples.end(), 0.0f);
    }
}

void HalfBandOversampler::upsample (Stage& stage, const float* const* input, int numChannels, int numSamples) noexcept
{
    // A single channel leaves the second channel's states exactly where they were, as the
    // framework does, which never touches a channel it is not given.
    if (numChannels < 2)
        stage.up.keepSecondChannel();

    {
        const auto* left = input[0];
        const auto* right = numChannels > 1 ? input[1] : left;
        auto* outLeft = stage.channels[0];
        auto* outRight = stage.channels[1];
        const auto load = [left, right] (int i) { return quad (left[i], right[i], left[i], right[i]); };

        if (numChannels > 1)
            runChains (stage.up.pairs, stage.up.extraDirectStage, stage.up.alphas.data(), stage.up.states.data(), numSamples, load,
                       [outLeft, outRight] (int i, Quad y)
                       {
                           outLeft[2 * i] = y[0];
                           outLeft[2 * i + 1] = y[2];
                           outRight[2 * i] = y[1];
                           outRight[2 * i + 1] = y[3];
                       });
        else
            runChains (stage.up.pairs, stage.up.extraDirectStage, stage.up.alphas.data(), stage.up.states.data(), numSamples, load,
                       [outLeft] (int i, Quad y)
                       {
                           outLeft[2 * i] = y[0];
                           outLeft[2 * i + 1] = y[2];
                       });
    }

    if (numChannels < 2)
        stage.up.restoreSecondChannel();

    stage.up.snapStatesToZero();
}

void HalfBandOversampler::downsample (Stage& stage, float* const* output, int numChannels, int numSamples) noexcept
{
    if (numChannels < 2)
        stage.down.keepSecondChannel();

    {
        const auto* inLeft = stage.channels[0];
        const auto* inRight = numChannels > 1 ? stage.channels[1] : inLeft;
        auto* left = output[0];
        auto* right = numChannels > 1 ? output[1] : nullptr;
        auto delayLeft = stage.delayDown[0], delayRight = stage.delayDown[1];
        const auto load = [inLeft, inRight] (int i) { return quad (inLeft[2 * i], inRight[2 * i], inLeft[2 * i + 1], inRight[2 * i + 1]); };

        if (right != nullptr)
            runChains (stage.down.pairs, stage.down.extraDirectStage, stage.down.alphas.data(), stage.down.states.data(), numSamples, load,
                       [left, right, &delayLeft, &delayRight] (int i, Quad y)
                       {
                           left[i] = (delayLeft + y[0]) * 0.5f;
                           delayLeft = y[2];
                           right[i] = (delayRight + y[1]) * 0.5f;
                           delayRight = y[3];
                       });
        else
            runChains (stage.down.pairs, stage.down.extraDirectStage, stage.down.alphas.data(), stage.down.states.data(), numSamples, load,
                       [left, &delayLeft] (int i, Quad y)
                       {
                           left[i] = (delayLeft + y[0]) * 0.5f;
                           delayLeft = y[2];
                       });

        stage.delayDown = { delayLeft, delayRight };
    }

    if (numChannels < 2)
        stage.down.restoreSecondChannel();

    stage.down.snapStatesToZero();
}

float* const* HalfBandOversampler::processSamplesUp (float* const* input, int numChannels, int numSamples) noexcept
{
    if (stages.empty())
    {
        passThrough = { input[0], numChannels > 1 ? input[1] : nullptr };
        return passThrough.data();
    }

    // Only the first stage is given the caller's channels; every later one runs both channels
    // of the stage before it, as the framework's chain does, whatever they hold.
    const float* const* source = input;

    for (auto& stage : stages)
    {
        upsample (stage, source, &stage == &stages.front() ? numChannels : 2, numSamples);
        source = stage.channels.data();
        numSamples *= 2;
    }

    return stages.back().channels.data();
}

void HalfBandOversampler::processSamplesDown (float* const* output, int numChannels, int numSamples) noexcept
{
    for (size_t n = stages.size(); n-- > 0;)
        downsample (stages[n], n > 0 ? stages[n - 1].channels.data() : output, n > 0 ? 2 : numChannels, numSamples << n);
}
} // namespace fyrel

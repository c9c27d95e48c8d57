#pragma once

#include "engine/DcBlocker.h"
#include "engine/ElementParams.h"
#include "engine/EmphasisFilters.h"
#include "engine/FractionalDelay.h"
#include "engine/HalfBandOversampler.h"
#include "engine/InputCalibrator.h"
#include "engine/Shaper.h"
#include "engine/Smoothing.h"
#include "engine/ToneTilt.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <array>
#include <memory>
#include <vector>

namespace fyrel
{
/** The plain values of the seven host parameters that one block runs with. */
struct ParameterValues
{
    float drive = 20.0f;  // %
    float tone = 0.0f;    // dB
    float mix = 100.0f;   // %
    float output = 0.0f;  // dB
    float incal = 0.0f;   // dB
    float autoOn = 1.0f;  // switch
    float power = 1.0f;   // switch
};

/** The saturation engine: input calibration, an oversampled shaper that produces only the
    residual it adds, tone tilt, AUTO loudness compensation, parallel mix, output trim and a
    POWER crossfade against the dry signal delayed by exactly the latency it reports.

    Filter arithmetic is double precision, buffers and gains single precision; both are part of
    the sound. prepare runs on a host thread while no audio runs; process runs on the audio
    thread and allocates nothing, locks nothing and makes no system call.

    The state is open for the processor's meters and for inspection; only prepare and process
    change it.
*/
class FyrelEngine
{
public:
    FyrelEngine() = default;

    /** Builds the oversampler, every coefficient and buffer for a rate and a largest block, and
        clears every state. The input calibration keeps its trim when the rate is unchanged. */
    void prepare (double hostSampleRate, int hostMaximumBlockSize);

    /** Processes the first one or two channels of a block in place, and records the block's dry
        peak and residual ratio. A mono input on a stereo buffer is spread to both sides first.
        Returns false, touching nothing, when the engine has never been prepared. */
    bool process (juce::AudioBuffer<float>& buffer, int numInputChannels, const ParameterValues& values) noexcept;

    /** Processes a block the host has bypassed: the output is the input delayed by the latency,
        bit for bit, as with POWER off, while everything else runs on as in process. POWER is
        held off meanwhile, so the first block after a bypass crossfades in from the dry signal
        over the POWER ramp instead of jumping to the wet one. */
    bool processBypassed (juce::AudioBuffer<float>& buffer, int numInputChannels, const ParameterValues& values) noexcept;

    int osOrder = 2;
    int osFactor = 4;
    double sampleRate = 48000.0;
    int maxBlock = 0;
    int latency = 0;

    LinearSmoother driveSmooth;  // fraction 0 to 1
    LinearSmoother toneSmooth;   // dB
    LinearSmoother mixSmooth;    // fraction 0 to 1
    LinearSmoother outputSmooth; // linear gain
    LinearSmoother incalSmooth;  // linear gain
    LinearSmoother powerSmooth;  // 0 or 1
    LinearSmoother autoSmooth;   // 0 or 1

    HalfBandOversampler oversampler;
    std::array<EmphasisFilters, 2> emphasis;
    std::array<ShaperState, 2> shaper;
    std::array<FractionalDelay, 2> fracDelay;

    double fastAttack = 0.0, fastRelease = 0.0;
    double slowAttack = 0.0, slowRelease = 0.0;
    double levelRise = 0.0, levelFall = 0.0;

    /** The envelopes the transient gain and the level scale follow. */
    struct Followers
    {
        double fast = 0.0, slow = 0.0, level = 0.0;
    };

    Followers followers;

    std::array<ToneTilt, 2> tilt;
    std::array<DcBlocker, 2> residualDcBlock;
    InputCalibrator calibrator;

    std::array<std::vector<float>, 2> dryRing;
    int ringWrite = 0;
    int ringSize = 0;

    juce::AudioBuffer<float> work;                  // calibrated, pre-emphasised input, then the residual
    std::array<std::vector<float>, 2> dryAligned;   // this chunk's dry samples, delayed by latency
    std::vector<ElementParams> elementParams;       // this chunk's shaper settings, one per sample
    std::vector<float> autoGain;                    // this chunk's AUTO compensation, one per sample
    std::vector<float> inverseInputGain;            // undoes the calibration on the residual

    ParameterValues lastFiniteValues; // the targets in force: each host value, while it was finite
    double lastDrive = -1.0;
    float blockDryPeak = 0.0f;
    float blockResidualRatio = 0.0f;
    bool prepared = false;

private:
    struct BlockTotals
    {
        float dryPeak = 0.0f;
        double drySquares = 0.0;
        double residualSquares = 0.0;
    };

    void setTargets (const ParameterValues& values) noexcept;
    bool processWithPower (juce::AudioBuffer<float>& buffer, int numInputChannels, const ParameterValues& values, bool heldOff) noexcept;
    void clearStates() noexcept;
    void processChunk (juce::AudioBuffer<float>& buffer, int start, int numSamples, BlockTotals& totals) noexcept;

    template <int numPresent>
    void processPresentChannels (float* const* channels, int numChannels, int numSamples, BlockTotals& totals) noexcept;

    template <int numPresent>
    void runFrontEnd (float* const* channels, int numChannels, int numSamples, BlockTotals& totals) noexcept;

    /** Sets the fields of a sample's shaper settings that follow the signal, from the envelopes,
        which move on by one sample. */
    void setSignalFields (ElementParams& p, double drive, double calibratedPeak, Followers& envelopes) const noexcept;
    void runShaper (int numPresent, int numSamples) noexcept;

    void setToneGains (double toneDb) noexcept;

    /** Runs the output stage; toneRamp is the tone smoother as it stood at the chunk's start. */
    template <int numPresent>
    void runOutputStage (float* const* channels, int numSamples, BlockTotals& totals, LinearSmoother toneRamp) noexcept;

    JUCE_DECLARE_NON_COPYABLE (FyrelEngine)
};
} // namespace fyrel

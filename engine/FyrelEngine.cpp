#include "engine/FyrelEngine.h"

#include "engine/AutoCurve.h"
#include "engine/Lanes.h"
#include "engine/TanhApprox.h"

#include <algorithm>
#include <cmath>

namespace fyrel
{
namespace
{
constexpr double fallbackSampleRate = 48000.0;
constexpr int smallestMaxBlock = 16;

// Oversampling falls as the host rate rises: the shaper's products stay below the same
// absolute frequency either way.
constexpr double fourTimesUpToRate = 50000.0;
constexpr double twiceUpToRate = 100000.0;

// The fractional part of the delay that lines the residual up with the dry ring; the
// interpolator is kept away from 2, where it would need a fifth tap.
constexpr double shortestAlignment = 1.0;
constexpr double longestAlignment = 1.9999;
constexpr int ringSlack = 8;

constexpr double parameterRampSeconds = 0.02;

// How far apart the points of a moving Tone's gains are worked out (two powers each); between
// them the gains move in straight lines, which stray from the true curve by far less than a
// hundredth of a decibel.
constexpr int toneStepSamples = 16;
constexpr double powerRampSeconds = 0.015;
constexpr double autoRampSeconds = 0.05;

constexpr double fastAttackSeconds = 0.0001;
constexpr double fastReleaseSeconds = 0.03;
constexpr double slowAttackSeconds = 0.015;
constexpr double slowReleaseSeconds = 0.15;
constexpr double levelRiseSeconds = 0.08;
constexpr double levelFallSeconds = 0.4;

// Transients above a 3 dB crest pull the drive back, more so the harder it is driven.
constexpr double crestThreshold = 1.41254;
constexpr double crestThresholdDb = 3.0;
constexpr double largestCrestExcessDb = 6.0;
constexpr double envelopeFloor = 1.0e-9;

constexpr float smallestInputGain = 0.000001f;

constexpr double silenceFloor = 1.0e-12;

double envelopeCoefficient (double seconds, double sampleRate) noexcept
{
    return std::exp (-1.0 / (seconds * sampleRate));
}

/** One step of a peak follower with separate attack and release. */
double follow (double envelope, double input, double attack, double release) noexcept
{
    const auto c = envelope < input ? attack : release;
    return input + c * (envelope - input);
}

float gainFromDecibels (float decibels) noexcept
{
    return std::pow (10.0f, 0.05f * decibels);
}

float switchValue (float raw) noexcept
{
    return raw > 0.5f ? 1.0f : 0.0f;
}

using FloatLanes = float __attribute__ ((vector_size (8)));

/** From one value to another by an amount, landing exactly on either end outside 0 to 1, for a
    float or for lanes of them. */
template <typename Value>
Value crossfade (Value from, Value to, float amount) noexcept
{
    if (amount <= 0.0f)
        return from;

    if (amount >= 1.0f)
        return to;

    return from + amount * (to - from);
}
} // namespace

void FyrelEngine::prepare (double hostSampleRate, int hostMaximumBlockSize)
{
    const auto fs = hostSampleRate > 0.0 ? hostSampleRate : fallbackSampleRate;
    const auto sameRate = prepared && sampleRate == fs;
    sampleRate = fs;
    maxBlock = hostMaximumBlockSize > smallestMaxBlock ? hostMaximumBlockSize : smallestMaxBlock;
    osOrder = fs <= fourTimesUpToRate ? 2 : (fs <= twiceUpToRate ? 1 : 0);
    osFactor = 1 << osOrder;

    oversampler.prepare (osOrder, maxBlock);

    const auto oversamplerLatency = static_cast<double> (oversampler.getLatencyInSamples());
    latency = static_cast<int> (std::ceil (oversamplerLatency)) + 1;
    const auto alignment = juce::jlimit (shortestAlignment, longestAlignment, latency - oversamplerLatency);

    for (auto& delay : fracDelay)
        delay.design (alignment);

    for (auto& filters : emphasis)
        filters.design (fs);

    for (auto& state : shaper)
        state.prepare (osFactor * fs);

    ringSize = maxBlock + latency + ringSlack;

    for (auto& ring : dryRing)
        ring.assign (static_cast<size_t> (ringSize), 0.0f);

    for (auto& aligned : dryAligned)
        aligned.assign (static_cast<size_t> (maxBlock), 0.0f);

    fastAttack = envelopeCoefficient (fastAttackSeconds, fs);
    fastRelease = envelopeCoefficient (fastReleaseSeconds, fs);
    slowAttack = envelopeCoefficient (slowAttackSeconds, fs);
    slowRelease = envelopeCoefficient (slowReleaseSeconds, fs);
    levelRise = envelopeCoefficient (levelRiseSeconds, fs);
    levelFall = envelopeCoefficient (levelFallSeconds, fs);

    for (auto& t : tilt)
        t.prepare (fs);

    for (auto& blocker : residualDcBlock)
        blocker.prepare (fs);

    // Only a new rate resets the calibration: a host that re-prepares at the same rate (a
    // transport restart, a new block size) should not throw away a trim that took seconds.
    if (! sameRate)
        calibrator.prepare (fs);

    prepared = true;

    if (work.getNumChannels() != 2 || work.getNumSamples() != maxBlock)
        work.setSize (2, maxBlock);

    elementParams.resize (static_cast<size_t> (maxBlock));
    autoGain.assign (static_cast<size_t> (maxBlock), 1.0f);
    inverseInputGain.assign (static_cast<size_t> (maxBlock), 1.0f);

    for (auto* smoother : { &driveSmooth, &toneSmooth, &mixSmooth, &outputSmooth, &incalSmooth })
        smoother->reset (fs, parameterRampSeconds);

    powerSmooth.reset (fs, powerRampSeconds);
    autoSmooth.reset (fs, autoRampSeconds);

    clearStates();
}

void FyrelEngine::clearStates() noexcept
{
    oversampler.reset();

    for (size_t c = 0; c < 2; ++c)
    {
        emphasis[c].clear();
        shaper[c].clear();
        fracDelay[c].clear();
        tilt[c].lowpass = 0.0;
        residualDcBlock[c].clear();
        std::fill (dryRing[c].begin(), dryRing[c].end(), 0.0f);
    }

    followers = {};
    ringWrite = 0;
    work.clear();
    blockDryPeak = 0.0f;
    blockResidualRatio = 0.0f;
}

void FyrelEngine::setTargets (const ParameterValues& hostValues) noexcept
{
    // A host may send NaN or infinity as automation; such a value leaves its target where the
    // last finite one put it, so no filter or table ever sees it.
    const auto keepFinite = [] (float& kept, float offered)
    {
        if (std::isfinite (offered))
            kept = offered;
    };

    auto& values = lastFiniteValues;
    keepFinite (values.drive, hostValues.drive);
    keepFinite (values.tone, hostValues.tone);
    keepFinite (values.mix, hostValues.mix);
    keepFinite (values.output, hostValues.output);
    keepFinite (values.incal, hostValues.incal);
    keepFinite (values.autoOn, hostValues.autoOn);
    keepFinite (values.power, hostValues.power);

    setSmootherTarget (driveSmooth, juce::jlimit (0.0f, 100.0f, values.drive) * 0.01f);
    setSmootherTarget (toneSmooth, juce::jlimit (-6.0f, 6.0f, values.tone));
    setSmootherTarget (mixSmooth, juce::jlimit (0.0f, 100.0f, values.mix) * 0.01f);
    setSmootherTarget (outputSmooth, gainFromDecibels (juce::jlimit (-12.0f, 12.0f, values.output)));
    setSmootherTarget (incalSmooth, gainFromDecibels (juce::jlimit (-12.0f, 12.0f, values.incal)));
    setSmootherTarget (powerSmooth, switchValue (values.power));
    setSmootherTarget (autoSmooth, switchValue (values.autoOn));
}

bool FyrelEngine::process (juce::AudioBuffer<float>& buffer, int numInputChannels, const ParameterValues& values) noexcept
{
    return processWithPower (buffer, numInputChannels, values, false);
}

bool FyrelEngine::processBypassed (juce::AudioBuffer<float>& buffer, int numInputChannels, const ParameterValues& values) noexcept
{
    return processWithPower (buffer, numInputChannels, values, true);
}

bool FyrelEngine::processWithPower (juce::AudioBuffer<float>& buffer, int numInputChannels, const ParameterValues& values, bool heldOff) noexcept
{
    // A host that plays before it prepares would otherwise spin forever on chunks of 0 samples.
    if (! prepared)
        return false;

    const auto numSamples = buffer.getNumSamples();

    if (numInputChannels == 1 && buffer.getNumChannels() >= 2 && numSamples > 0)
        buffer.copyFrom (1, 0, buffer, 0, 0, numSamples);

    setTargets (values);

    if (heldOff)
        powerSmooth.setCurrentAndTargetValue (0.0f);

    BlockTotals totals;

    for (int start = 0; start < numSamples; start += maxBlock)
        processChunk (buffer, start, std::min (numSamples - start, maxBlock), totals);

    blockDryPeak = totals.dryPeak;
    blockResidualRatio = static_cast<float> (std::sqrt (totals.residualSquares / (totals.drySquares + silenceFloor)));
    return true;
}

void FyrelEngine::processChunk (juce::AudioBuffer<float>& buffer, int start, int numSamples, BlockTotals& totals) noexcept
{
    const auto numChannels = buffer.getNumChannels();
    float* channels[2] {};

    for (int c = 0; c < std::min (numChannels, 2); ++c)
        channels[c] = buffer.getWritePointer (c, start);

    if (numChannels >= 2)
        processPresentChannels<2> (channels, numChannels, numSamples, totals);
    else if (numChannels == 1)
        processPresentChannels<1> (channels, numChannels, numSamples, totals);
    else
        processPresentChannels<0> (channels, numChannels, numSamples, totals);
}

template <int numPresent>
void FyrelEngine::processPresentChannels (float* const* channels, int numChannels, int numSamples, BlockTotals& totals) noexcept
{
    // The front end moves the tone smoother on over the chunk; the output stage retraces its
    // ramp from here when it moves.
    const auto toneRamp = toneSmooth;
    runFrontEnd<numPresent> (channels, numChannels, numSamples, totals);

    if constexpr (numPresent > 0)
        setToneGains (static_cast<double> ((toneRamp.isSmoothing() ? toneRamp : toneSmooth).getCurrentValue()));

    runShaper (numPresent, numSamples);
    runOutputStage<numPresent> (channels, numSamples, totals, toneRamp);
}

void FyrelEngine::setToneGains (double toneDb) noexcept
{
    tilt[0].setTone (toneDb);
    tilt[1].copyGainsFrom (tilt[0]);
}

// The per-sample loops below work on local copies of the smoothers and filter states and
// write them back at the end: the audio buffers they store into are floats, and the compiler
// would otherwise have to assume every such store may change a float member and reload it.
template <int numPresent>
void FyrelEngine::runFrontEnd (float* const* channels, int numChannels, int numSamples, BlockTotals& totals) noexcept
{
    // Non-finite input reads as silence everywhere; the host's samples are overwritten by the
    // output stage anyway.
    for (int c = 0; c < numPresent; ++c)
        for (int i = 0; i < numSamples; ++i)
            if (! std::isfinite (channels[c][i]))
                channels[c][i] = 0.0f;

    // The calibration runs ahead over the whole chunk: each sample's gain comes from the trim
    // before that sample's measurement, and the residual is later divided by the same gain, so
    // the calibration never reaches the output level.
    auto* trimGains = inverseInputGain.data();

    if constexpr (numPresent == 2)
    {
        calibrator.processStereo (channels[0], channels[1], numSamples, trimGains);
    }
    else
    {
        for (int i = 0; i < numSamples; ++i)
        {
            trimGains[i] = static_cast<float> (calibrator.trimGain);
            calibrator.process (numPresent > 0 ? channels[0][i] : 0.0f, 0.0f, numChannels);
        }
    }

    auto drive = driveSmooth;
    auto incal = incalSmooth;
    auto tone = toneSmooth;
    auto pre = emphasis;
    auto write = ringWrite;
    auto dryPeak = totals.dryPeak;
    auto envelopes = followers;
    auto previousDrive = lastDrive;
    const auto oversampledRate = osFactor * sampleRate;
    ElementParams driveFields;
    auto driveGain = 1.0f;
    auto* params = elementParams.data();
    auto* compensation = autoGain.data();

    float* ring[2] { dryRing[0].data(), dryRing[1].data() };
    float* aligned[2] { dryAligned[0].data(), dryAligned[1].data() };
    float* calibrated[2] { work.getWritePointer (0), work.getWritePointer (1) };
    auto* inverseGain = inverseInputGain.data();

    for (int i = 0; i < numSamples; ++i)
    {
        const auto g = trimGains[i] * incal.getCurrentValue();
        inverseGain[i] = 1.0f / std::max (g, smallestInputGain);

        auto readIndex = write - latency;

        if (readIndex < 0)
            readIndex += ringSize;

        auto calibratedPeak = 0.0;

        for (int c = 0; c < numPresent; ++c)
        {
            const auto x = channels[c][i];
            ring[c][write] = x;
            const auto dry = ring[c][readIndex];
            aligned[c][i] = dry;

            const auto driveSample = InputCalibrator::boundedDriveSample (x);
            const auto u = g * driveSample;
            calibrated[c][i] = static_cast<float> (pre[static_cast<size_t> (c)].preEmphasis (static_cast<double> (u)));

            calibratedPeak = std::max (calibratedPeak, static_cast<double> (std::abs (driveSample)) * static_cast<double> (g));
            dryPeak = std::max (dryPeak, std::abs (dry));
        }

        if (++write == ringSize)
            write = 0;

        const auto d = static_cast<double> (drive.getNextValue());
        incal.getNextValue();
        tone.getNextValue();

        // The drive fields (with their exponential) and the AUTO gain are only worked out again
        // when the smoothed drive moves, and at the start of every chunk.
        if (i == 0 || d != previousDrive)
        {
            driveFields = ElementParams::forDrive (d, oversampledRate);
            driveGain = AutoCurve::compensationGainAt (d);
            previousDrive = d;
        }

        compensation[i] = driveGain;
        params[i] = driveFields;
        setSignalFields (params[i], d, calibratedPeak, envelopes);
    }

    driveSmooth = drive;
    incalSmooth = incal;
    toneSmooth = tone;
    emphasis = pre;
    ringWrite = write;
    totals.dryPeak = dryPeak;
    followers = envelopes;
    lastDrive = previousDrive;
}

forcedinline void FyrelEngine::setSignalFields (ElementParams& p, double drive, double calibratedPeak, Followers& envelopes) const noexcept
{
    envelopes.fast = follow (envelopes.fast, calibratedPeak, fastAttack, fastRelease);
    envelopes.slow = follow (envelopes.slow, calibratedPeak, slowAttack, slowRelease);
    envelopes.level = follow (envelopes.level, calibratedPeak, levelRise, levelFall);

    const auto crest = (envelopes.fast + envelopeFloor) / (envelopes.slow + envelopeFloor);

    if (crest > crestThreshold)
    {
        const auto over = juce::jlimit (0.0, largestCrestExcessDb, 20.0 * std::log10 (crest) - crestThresholdDb);
        p.transientGain = std::pow (10.0, -over * (0.3 + 0.7 * drive) / 20.0);
    }
    else
    {
        p.transientGain = 1.0;
    }

    p.levelScale = 0.75 + 0.5 * juce::jlimit (0.0, 1.0, 4.0 * envelopes.level);

    if (p.stageBlend > 0.0)
    {
        p.stageBias = tanhApprox (p.levelScale * p.biasAmount);
        p.stageNorm = 1.0 / ((1.0 - p.stageBias * p.stageBias) * p.stageGain);
    }
    else
    {
        p.stageBias = 0.0;
        p.stageNorm = 1.0;
    }
}

void FyrelEngine::runShaper (int numPresent, int numSamples) noexcept
{
    if (numPresent == 0)
        return;

    auto* const* channels = work.getArrayOfWritePointers();
    const auto up = oversampler.processSamplesUp (channels, numPresent, numSamples);

    shapeResidual (shaper[0], shaper[1], up[0], numPresent > 1 ? up[1] : nullptr, numSamples * osFactor, elementParams.data(), osOrder);

    oversampler.processSamplesDown (channels, numPresent, numSamples);
}

template <int numPresent>
void FyrelEngine::runOutputStage (float* const* channels, int numSamples, BlockTotals& totals, LinearSmoother toneRamp) noexcept
{
    auto mix = mixSmooth;
    auto output = outputSmooth;
    auto power = powerSmooth;
    auto autoSwitch = autoSmooth;
    auto drySquares = totals.drySquares;
    auto residualSquares = totals.residualSquares;

    // Both channels run side by side as the two lanes of one vector; a mono chunk runs a silent
    // second lane whose states are never kept.
    constexpr auto stereo = numPresent == 2;
    const auto pair = [] (const auto& filters, auto field) { return lanes (filters[0].*field, filters[1].*field); };

    const auto postB0 = pair (emphasis, &EmphasisFilters::postB0);
    const auto postB1 = pair (emphasis, &EmphasisFilters::postB1);
    const auto postA1 = pair (emphasis, &EmphasisFilters::postA1);
    auto postState = pair (emphasis, &EmphasisFilters::postState);

    std::array<Lanes, 4> taps;
    std::array<Lanes, 3> history;

    for (size_t k = 0; k < taps.size(); ++k)
        taps[k] = lanes (fracDelay[0].taps[k], fracDelay[1].taps[k]);

    for (size_t k = 0; k < history.size(); ++k)
        history[k] = lanes (fracDelay[0].history[k], fracDelay[1].history[k]);

    const auto tiltCoef = pair (tilt, &ToneTilt::coef);
    auto highGain = pair (tilt, &ToneTilt::highGain);
    auto lowMinusHigh = pair (tilt, &ToneTilt::lowMinusHigh);
    auto flat = tilt[0].flat;
    auto lowpass = pair (tilt, &ToneTilt::lowpass);
    const auto dcBlockCoef = pair (residualDcBlock, &DcBlocker::coef);
    auto dcBlockLowpass = pair (residualDcBlock, &DcBlocker::lowpass);

    // While Tone moves its gains glide along its ramp, sample by sample, between points worked
    // out every few samples; while it stands still they keep the value the chunk was set up with.
    const auto toneMoves = numPresent > 0 && toneRamp.isSmoothing();
    Lanes highGainStep {}, lowMinusHighStep {};

    if (toneMoves)
        flat = false;

    const float* aligned[2] { dryAligned[0].data(), dryAligned[1].data() };
    const float* residualIn[2] { work.getReadPointer (0), work.getReadPointer (1) };
    const auto* inverseGain = inverseInputGain.data();
    const auto* compensation = autoGain.data();

    for (int i = 0; i < numSamples; ++i)
    {
        const auto mx = mix.getNextValue();
        const auto outputGain = output.getNextValue();
        const auto p = power.getNextValue();
        const auto autoAmount = autoSwitch.getNextValue();

        if constexpr (numPresent == 0)
            continue;

        if (toneMoves)
        {
            if (i % toneStepSamples == 0)
            {
                const auto length = std::min (toneStepSamples, numSamples - i);
                setToneGains (static_cast<double> (toneRamp.skip (length)));
                highGainStep = (pair (tilt, &ToneTilt::highGain) - highGain) / static_cast<double> (length);
                lowMinusHighStep = (pair (tilt, &ToneTilt::lowMinusHigh) - lowMinusHigh) / static_cast<double> (length);
            }

            highGain += highGainStep;
            lowMinusHigh += lowMinusHighStep;
        }

        const auto wetGain = 1.0f + (compensation[i] - 1.0f) * autoAmount;
        const auto dry = FloatLanes { aligned[0][i], stereo ? aligned[1][i] : 0.0f };
        const auto dryWide = __builtin_convertvector (dry, Lanes);
        const auto in = __builtin_convertvector ((FloatLanes { residualIn[0][i], stereo ? residualIn[1][i] : 0.0f }), Lanes);

        // The residual, back at the base rate: de-emphasised, moved onto the dry signal's
        // sample grid, and brought back to input level.
        const auto back = FractionalDelay::step (taps, history, EmphasisFilters::runFirstOrder (postB0, postB1, postA1, postState, in));
        const auto residual = DcBlocker::step (dcBlockCoef, dcBlockLowpass, back * static_cast<double> (inverseGain[i]));

        // Adding an exact 0 keeps the wet path bit-identical to the dry one when nothing was
        // added, which is what makes drive 0 transparent.
        const auto wet = ToneTilt::step (tiltCoef, highGain, lowMinusHigh, flat, lowpass,
                                         residual == 0.0 ? dryWide : dryWide + residual);
        const auto wetWithAuto = __builtin_convertvector (wet, FloatLanes) * wetGain;
        const auto faded = crossfade (dry, wetWithAuto, mx);
        const auto mixed = mx < 1.0f ? (wetWithAuto - dry == 0.0f ? dry : faded) : faded;
        const auto out = crossfade (dry, mixed * outputGain, p);

        channels[0][i] = out[0];

        const auto drySquare = dryWide * dryWide;
        const auto heard = static_cast<double> (p) * residual;
        const auto heardSquare = heard * heard;
        drySquares += drySquare[0];
        residualSquares += heardSquare[0];

        if constexpr (stereo)
        {
            channels[1][i] = out[1];
            drySquares += drySquare[1];
            residualSquares += heardSquare[1];
        }
    }

    mixSmooth = mix;
    outputSmooth = output;
    powerSmooth = power;
    autoSmooth = autoSwitch;
    totals.drySquares = drySquares;
    totals.residualSquares = residualSquares;

    const auto lanesKept = stereo ? 2 : (numPresent == 1 ? 1 : 0);

    for (int c = 0; c < lanesKept; ++c)
    {
        const auto ch = static_cast<size_t> (c);
        emphasis[ch].postState = postState[c];
        tilt[ch].lowpass = lowpass[c];
        residualDcBlock[ch].lowpass = dcBlockLowpass[c];

        for (size_t k = 0; k < history.size(); ++k)
            fracDelay[ch].history[k] = history[k][c];
    }
}
} // namespace fyrel

#include "editor/FyrelAudioProcessorEditor.h"

#include <cmath>

namespace
{
constexpr double usualFrameInterval = 0.0125;
constexpr double reducedFrameInterval = 0.03;
constexpr double firstFrameTime = 0.016;
constexpr double shortestFrameTime = 0.001, longestFrameTime = 0.1;

// The glow is cold up to a residual of about −52 dB and full from about −8 dB; it flares
// quickly and dies down slowly, as coals do.
constexpr float coldBelowLog = -2.6f, glowSpanLog = 2.2f;
constexpr float smallestRatio = 0.0001f;
constexpr float glowRiseSeconds = 0.045f, glowFallSeconds = 0.4f;
constexpr int coalFrames = 20;

constexpr float silentDb = -100.0f, loudestShownDb = 12.0f;
constexpr double levelRiseSeconds = 0.025, levelFallSeconds = 0.6;

/** Takes what the audio thread has published since the last look, or keeps the last level. */
float takePeakDb (std::atomic<float>& hold, float lastDb)
{
    const auto peak = hold.exchange (-1.0f);

    if (peak < 0.0f)
        return lastDb;

    return peak > 0.0f ? std::max (20.0f * std::log10 (peak), silentDb) : silentDb;
}

/** Moves a shown level toward the newest one and gives the tenth of a dB it now shows. */
int smoothLevel (float& smoothed, float db, double dt)
{
    const auto v = juce::jlimit (silentDb, loudestShownDb, db);
    const auto tau = smoothed < v ? levelRiseSeconds : levelFallSeconds;
    smoothed += (v - smoothed) * (float) (1.0 - std::exp (-dt / tau));
    return (int) std::lround (smoothed * 10.0f);
}
} // namespace

double FyrelAudioProcessorEditor::frameIntervalFor (bool reduceVisualEffects) noexcept
{
    return reduceVisualEffects ? reducedFrameInterval : usualFrameInterval;
}

void FyrelAudioProcessorEditor::displayRefresh (double t)
{
    frameInterval = frameIntervalFor (settings->getFlag (kivo4::ui::detail::reduceVisualEffectsSetting));

    if (lastTick >= 0.0 && t - lastTick < frameInterval)
        return;

    lastTick = t;
    const auto dt = lastFrame > 0.0 ? juce::jlimit (shortestFrameTime, longestFrameTime, t - lastFrame) : firstFrameTime;
    lastFrame = t;

    // A restored state, or automation moving a user preset's sound, shows on the preset bar.
    if (adoptedPresetName.isNotEmpty() || processorRef.shownSound.revision.load() != syncedRevision)
        refreshPresetName();

    const auto ratio = processorRef.residualRatio.load (std::memory_order_relaxed);
    const auto target = juce::jlimit (0.0f, 1.0f, (std::log10 (std::max (smallestRatio, ratio)) - coldBelowLog) / glowSpanLog);
    const auto tau = target > coal.level ? glowRiseSeconds : glowFallSeconds;
    const auto k = std::min ((float) dt / tau, 1.0f);
    coal.level += (target - coal.level) * k;

    const auto frame = juce::jlimit (0, coalFrames, (int) std::lroundf (coal.level * (float) coalFrames));

    if (frame != coal.frame)
    {
        coal.frame = frame;
        coal.repaint();
    }

    inDb = takePeakDb (processorRef.inputPeakHold, inDb);
    outDb = takePeakDb (processorRef.outputPeakHold, outDb);

    const std::array<int, 2> tenths { smoothLevel (readout.smoothed[0], inDb, dt), smoothLevel (readout.smoothed[1], outDb, dt) };
    const auto powerOn = powerRaw->load() > 0.5f;
    const auto autoOn = autoRaw->load() > 0.5f;

    if (tenths == readout.tenths && powerOn == readout.powerOn && autoOn == readout.autoOn)
        return;

    readout.tenths = tenths;
    readout.powerOn = powerOn;
    readout.autoOn = autoOn;
    readout.repaint();
}

#pragma once

#include "engine/FyrelEngine.h"
#include "presets/Adapter.h"
#include "presets/ShownSound.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

/** The plug-in instance a host creates: parameters, saved state, and the values the window reads. */
class FyrelAudioProcessor : public juce::AudioProcessor
{
public:
    FyrelAudioProcessor();
    ~FyrelAudioProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    using juce::AudioProcessor::processBlockBypassed;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    /** True while drive, tone, mix and output still hold exactly the values the shown user preset
        was taken with. Takes the shown-sound lock, so never call it while holding that lock. */
    bool shownUserSoundMatches() const;

    /** Describes this product to the user preset library. */
    quarle::presets::Adapter makeUserPresetAdapter();

    static juce::AudioProcessorValueTreeState::ParameterLayout createLayout();

    ShownSound shownSound;
    juce::AudioProcessorValueTreeState parameters;
    fyrel::FyrelEngine engine;

    std::atomic<float> residualRatio { 0.0f };
    std::atomic<float> inputPeakHold { -1.0f };
    std::atomic<float> outputPeakHold { -1.0f };

    /** The last window size in pixels, 0 = none; relaxed, since the window writes them on the
        message thread while a host may save the state from another. */
    std::atomic<int> editorW { 0 };
    std::atomic<int> editorH { 0 };

    std::atomic<float>* rawDrive = nullptr;
    std::atomic<float>* rawTone = nullptr;
    std::atomic<float>* rawMix = nullptr;
    std::atomic<float>* rawOutput = nullptr;
    std::atomic<float>* rawAuto = nullptr;
    std::atomic<float>* rawPower = nullptr;
    std::atomic<float>* rawIncal = nullptr;

    /** Drive, tone, mix and output when a user preset became the shown sound; guarded by the
        shown-sound lock. */
    std::array<float, 4> userSoundSnapshot {};

    /** The raw values of drive, tone, mix and output: the sound a user preset names. */
    std::array<float, 4> currentUserSoundValues() const noexcept;

private:
    void runEngine (juce::AudioBuffer<float>& buffer, bool bypassed) noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FyrelAudioProcessor)
};

/*
 * Prepares a processor that has run audio and an editor that has refreshed its display, for the
 * window pages. The processor is prepared at 48 kHz with 512-sample blocks and drive set to 72;
 * play feeds it a tenth of a second of a synthetic chord and kick. playASecond alternates playing
 * with display refreshes on a clock that starts at 100 and advances 12.5 ms per frame.
 */
#include "PlayingWindow.h"

namespace gallery
{
namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
} // namespace

PlayingProcessor::PlayingProcessor (bool powerOn)
{
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);

    auto* drive = processor.parameters.getParameter ("drive");
    drive->setValueNotifyingHost (drive->convertTo0to1 (72.0f));

    if (! powerOn)
        processor.parameters.getParameter ("power")->setValueNotifyingHost (0.0f);
}

void PlayingProcessor::play()
{
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;

    // (48000 / 10) / 512 truncates to 9 blocks, so a tenth plays 4608 samples.
    for (int block = 0; block < (int) (sampleRate / 10) / blockSize; ++block)
    {
        for (int i = 0; i < blockSize; ++i)
        {
            // position keeps counting across calls, so the signal continues without a jump between
            // tenths.
            const auto t = (double) (position++) / sampleRate;
            const auto chord = 0.35 * std::sin (juce::MathConstants<double>::twoPi * 110.0 * t)
                               + 0.25 * std::sin (juce::MathConstants<double>::twoPi * 164.8 * t)
                               + 0.2 * std::sin (juce::MathConstants<double>::twoPi * 220.0 * t);
            // A 55 Hz tone that decays at rate 12, restarted every half second by taking t modulo
            // 0.5.
            const auto kick = std::exp (-std::fmod (t, 0.5) * 12.0) * std::sin (juce::MathConstants<double>::twoPi * 55.0 * t);

            for (int c = 0; c < 2; ++c)
                buffer.setSample (c, i, (float) (0.9 * (chord + 0.4 * kick)));
        }

        processor.processBlock (buffer, midi);
    }
}

PlayingWindow::PlayingWindow (int width, int height, bool powerOn)
    : playing (powerOn)
{
    // The size is stored on the processor before the editor is made.
    playing.processor.editorW = width;
    playing.processor.editorH = height;
    editor = std::make_unique<FyrelAudioProcessorEditor> (playing.processor);
}

void PlayingWindow::playASecond()
{
    for (int tenth = 0; tenth < 10; ++tenth)
    {
        playing.play();

        for (int frame = 0; frame < 8; ++frame)
            editor->displayRefresh (now += 0.0125);
    }
}
} // namespace gallery

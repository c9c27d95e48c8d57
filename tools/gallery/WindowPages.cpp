#include "Gallery.h"

#include "editor/FyrelAudioProcessorEditor.h"

// The whole plug-in window as a host shows it, with a loud signal flowing so that the readout
// shows numbers and the coal ring glows, at the smallest, the default and the largest size, and
// with POWER off.

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

/** A processor that has just played a loud, rich signal through, as a host would. */
struct PlayingProcessor
{
    explicit PlayingProcessor (bool powerOn)
    {
        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);

        auto* drive = processor.parameters.getParameter ("drive");
        drive->setValueNotifyingHost (drive->convertTo0to1 (72.0f));

        if (! powerOn)
            processor.parameters.getParameter ("power")->setValueNotifyingHost (0.0f);
    }

    /** Plays a tenth of a second: a low chord with a kick, near full scale. */
    void play()
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;

        for (int block = 0; block < (int) (sampleRate / 10) / blockSize; ++block)
        {
            for (int i = 0; i < blockSize; ++i)
            {
                const auto t = (double) (position++) / sampleRate;
                const auto chord = 0.35 * std::sin (juce::MathConstants<double>::twoPi * 110.0 * t)
                                   + 0.25 * std::sin (juce::MathConstants<double>::twoPi * 164.8 * t)
                                   + 0.2 * std::sin (juce::MathConstants<double>::twoPi * 220.0 * t);
                const auto kick = std::exp (-std::fmod (t, 0.5) * 12.0) * std::sin (juce::MathConstants<double>::twoPi * 55.0 * t);

                for (int c = 0; c < 2; ++c)
                    buffer.setSample (c, i, (float) (0.9 * (chord + 0.4 * kick)));
            }

            processor.processBlock (buffer, midi);
        }
    }

    FyrelAudioProcessor processor;
    juce::int64 position = 0;
};

/** Paints a window of the given size after a second of music and display refreshes. */
void paintWindow (juce::Graphics& g, int width, int height, bool powerOn)
{
    PlayingProcessor playing (powerOn);
    playing.processor.editorW = width;
    playing.processor.editorH = height;

    FyrelAudioProcessorEditor editor (playing.processor);
    auto t = 100.0;

    for (int tenth = 0; tenth < 10; ++tenth)
    {
        playing.play();

        for (int frame = 0; frame < 8; ++frame)
            editor.displayRefresh (t += 0.0125);
    }

    editor.paintEntireComponent (g, true);
}

void addWindow (gallery::Board& board, const juce::String& caption, int width, int height, bool powerOn)
{
    board.section (caption, { width, height });
    board.add ({}, [width, height, powerOn] (juce::Graphics& g) { paintWindow (g, width, height, powerOn); });
}

const gallery::PageRegistration windowPage { "window", { 1.0f, 2.0f }, [] (float scale)
                                             {
                                                 gallery::Board board ("Plug-in window", 1200);
                                                 addWindow (board, "Default size, 720 x 440, playing", 720, 440, true);
                                                 addWindow (board, "Smallest, 600 x 367, playing", 600, 367, true);
                                                 addWindow (board, "Largest, 1152 x 704, playing", 1152, 704, true);
                                                 addWindow (board, "POWER off, 720 x 440", 720, 440, false);
                                                 return board.render (scale);
                                             } };
} // namespace

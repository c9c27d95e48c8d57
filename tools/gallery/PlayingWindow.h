#pragma once

#include "editor/FyrelAudioProcessorEditor.h"

#include <memory>

// The plug-in as a host shows it for the window pages: a processor that has played a loud, rich
// signal through, and its window after a second of music and display refreshes, so that the
// readout shows numbers and the coal ring glows.

namespace gallery
{
struct PlayingProcessor
{
    explicit PlayingProcessor (bool powerOn);

    /** Plays a tenth of a second: a low chord with a kick, near full scale. */
    void play();

    FyrelAudioProcessor processor;
    juce::int64 position = 0;
};

struct PlayingWindow
{
    PlayingWindow (int width, int height, bool powerOn);

    /** Plays a second through the processor, refreshing the window's display as it goes. */
    void playASecond();

    PlayingProcessor playing;
    std::unique_ptr<FyrelAudioProcessorEditor> editor;
    double now = 100.0;
};
} // namespace gallery

#include "Gallery.h"

#include "PlayingWindow.h"

// The whole plug-in window as a host shows it, with a loud signal flowing so that the readout
// shows numbers and the coal ring glows, at the smallest, the default and the largest size, and
// with POWER off.

namespace
{
/** Paints a window of the given size after a second of music and display refreshes. */
void paintWindow (juce::Graphics& g, int width, int height, bool powerOn)
{
    gallery::PlayingWindow window (width, height, powerOn);
    window.playASecond();
    window.editor->paintEntireComponent (g, true);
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

#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

/** What the window shows as the current sound: a factory starting point, a user preset, or neither.

    The preset library declares it because its adapter carries the product's record and its menu
    writes the user preset's name; the product holds one and saves it with its state.

    The window and the preset library write the two names while holding the lock, and only for the
    store itself. A state restore raises the revision after releasing the lock, which is how an open
    window learns that it must re-read them.
*/
struct ShownSound
{
    juce::SpinLock lock;
    int presetIndex = -1;
    juce::String userPresetName;
    std::atomic<int> revision { 0 };
};

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace fyrel::ui
{
/** The one-line readout in the plate's window: the input and output peaks in dBFS and the
    POWER and AUTO state. The display refresh smooths the levels and writes what to show; the
    readout draws text only, over the plate's own window, and takes no mouse clicks. */
class SignalReadout : public juce::Component
{
public:
    SignalReadout();
    ~SignalReadout() override;

    /** The smoothed input and output levels in dBFS. */
    std::array<float, 2> smoothed { -100.0f, -100.0f };

    /** The shown input and output levels in tenths of a dB; −95.0 dB and below read "--". */
    std::array<int, 2> tenths { -1000, -1000 };

    bool powerOn = true;
    bool autoOn = true;

    void paint (juce::Graphics& g) override;

    /** What the readout shows of a level in tenths of a dB: "--" or the value with one decimal. */
    static juce::String levelText (int tenthsOfDb);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SignalReadout)
};
} // namespace fyrel::ui

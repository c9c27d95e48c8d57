/*
 * Applies one row of the factory table: drive, tone and mix from the row, and fixed values for
 * output, auto and power.
 */
#include "presets/StartingPoints.h"

#include "toolkit/ui/ParameterGesture.h"

namespace fyrel::presets
{
void apply (juce::AudioProcessorValueTreeState& parameters, int index)
{
    if (index < 0 || index >= (int) table.size())
        return;

    const auto& row = table[(size_t) index];
    const std::pair<const char*, float> targets[] { { "drive", row.drive }, { "tone", row.tone }, { "mix", row.mix },
                                                    { "output", 0.0f },     { "auto", 1.0f },     { "power", 1.0f } };

    for (const auto& [id, value] : targets)
    {
        // An id with no parameter is skipped while the others are still set; each value is
        // converted to 0 to 1 before the gesture.
        if (auto* parameter = parameters.getParameter (id))
            kivo4::ui::setAsOneGesture (*parameter, parameter->convertTo0to1 (value));
    }
}
} // namespace fyrel::presets

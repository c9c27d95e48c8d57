#pragma once

#include "toolkit/ui/FeelSpec.h"

namespace kivo4::testing
{
// The window's two feels: percentages step 5 % (fine 1 %) and do not snap; dB values step
// 0.5 dB (fine 0.1 dB) and a coarse drag holds 0 dB within 0.35 dB and whole dB within 0.15 dB.
inline kivo4::ui::FeelSpec percentageFeel()
{
    kivo4::ui::FeelSpec spec;
    spec.mode = 1;
    spec.steps = {5.0, 1.0};
    return spec;
}

inline kivo4::ui::FeelSpec decibelFeel()
{
    auto spec = percentageFeel();
    spec.steps = {0.5, 0.1};
    spec.snapStep = 1.0;
    spec.detentRadius = 0.35;
    return spec;
}
} // namespace kivo4::testing

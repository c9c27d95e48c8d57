#pragma once

#include <array>

namespace kivo4::ui
{
/** How one control steps and drags. The owner gives one to every knob and value box; it is
    copied by value, so changing it later never reaches a gesture already running. */
struct FeelSpec
{
    /** 0 = steps in fractions of the control's travel; 1 = linear grid in the parameter's own
        units; 2 = ratio grid, each step multiplying the value. Any other mode never moves. */
    int mode = 0;

    /** The coarse step (element 0) and the fine step (element 1), in the units of the mode. */
    std::array<double, 2> steps{0.05, 0.01};

    /** Mode 1: the grid is origin + k × step. Mode 2: base × step^k with base = origin when it
        is above 0, else 1. */
    double origin = 0.0;

    /** Mouse movement is multiplied by this while the fine modifier is held during a drag. */
    double fineDrag = 0.1;

    /** Drag snapping grid in value units; 0 or less switches snapping and the detent off. */
    double snapStep = 0.0;

    /** A dragged value this close to a multiple of snapStep is pulled onto it. */
    double snapTolerance = 0.15;

    /** A dragged value within detentRadius of detentCentre sticks to it (radius 0: no detent). */
    double detentCentre = 0.0;
    double detentRadius = 0.0;
};
} // namespace kivo4::ui

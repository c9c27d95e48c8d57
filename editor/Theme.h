#pragma once

#include <juce_graphics/juce_graphics.h>

// The product's own colours, shared by the plate, the widgets, the readout, the value boxes, the
// accent of the window's look and the update notice.
namespace fyrel::hw::theme
{
/** The plate's surface, and the veil over disabled knobs and buttons. */
inline const juce::Colour plate{0xFF101114};

/** The title, an output reading at or above 0 dBFS, and the accent of the window's controls. */
inline const juce::Colour laser{0xFFFF1E2D};

/** Printed texts, captions and focus rings. */
inline const juce::Colour silk{0xFFE8E4DA};

/** Dial ticks and the maker's name. */
inline const juce::Colour silkDim{0xFF8E8A82};
} // namespace fyrel::hw::theme

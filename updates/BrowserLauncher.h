#pragma once

#include <juce_core/juce_core.h>

namespace quarle::updates
{
/** True for an address the Download button may open: an absolute http or https address. Other
    schemes (file:, custom handlers) and anything else the service might send are refused. */
bool isWebAddress (const juce::String& address);

/** Opens a web address in the user's browser; false when it could not be handed over. On Linux
    the address goes to xdg-open as one argument of its own, never through a shell, so no
    character in it can become part of a command. */
bool openInBrowser (const juce::URL& address);
} // namespace quarle::updates

#pragma once

#include <juce_core/juce_core.h>

namespace quarle::updates
{
/** The address a redirect leads to from the current one: an absolute Location as it stands, a
    relative one (starting "//", "/", "?" or with a path segment) resolved against the current
    address. */
juce::String resolveRedirect (const juce::String& currentAddress, const juce::String& location);

/** Whether a check follows a redirect to the target: only to an address of the endpoint's own
    scheme, so an HTTPS endpoint never leads down to plain HTTP, nor either to any other scheme. */
bool mayFollowRedirect (const juce::String& endpoint, const juce::String& target);
} // namespace quarle::updates

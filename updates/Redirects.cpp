#include "updates/Redirects.h"

namespace quarle::updates
{
namespace
{
/** The scheme of an absolute address, lower case; empty for a relative one. A scheme is a letter
    followed by letters, digits, "+", "-" or ".", ended by the first ":". */
juce::String schemeOf (const juce::String& address)
{
    const auto colon = address.indexOfChar (':');

    if (colon <= 0 || ! juce::CharacterFunctions::isLetter (address[0]))
        return {};

    const auto scheme = address.substring (0, colon);

    if (! scheme.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-."))
        return {};

    return scheme.toLowerCase();
}
} // namespace

juce::String resolveRedirect (const juce::String& currentAddress, const juce::String& location)
{
    const auto target = location.trim();

    if (schemeOf (target).isNotEmpty())
        return target;

    const auto scheme = currentAddress.upToFirstOccurrenceOf (":", false, false);

    if (target.startsWith ("//"))
        return scheme + ":" + target;

    const auto afterScheme = currentAddress.fromFirstOccurrenceOf ("://", false, false);
    const auto pathStart = afterScheme.indexOfAnyOf ("/?#");
    const auto origin = scheme + "://" + (pathStart < 0 ? afterScheme : afterScheme.substring (0, pathStart));

    if (target.startsWithChar ('/'))
        return origin + target;

    auto path = pathStart < 0 ? juce::String ("/") : afterScheme.substring (pathStart).upToFirstOccurrenceOf ("?", false, false).upToFirstOccurrenceOf ("#", false, false);

    if (! path.startsWithChar ('/'))
        path = "/" + path;

    if (target.startsWithChar ('?'))
        return origin + path + target;

    // A relative path takes the place of the current path's last segment.
    return origin + path.upToLastOccurrenceOf ("/", true, false) + target;
}

bool mayFollowRedirect (const juce::String& endpoint, const juce::String& target)
{
    const auto own = schemeOf (endpoint);
    return own.isNotEmpty() && schemeOf (target) == own;
}
} // namespace quarle::updates

/*
 * Checks two redirect helpers as tables of inputs and expected results. mayFollowRedirect decides
 * whether a check may follow a target from a given endpoint, and resolveRedirect turns a Location
 * value into an absolute address against the current one. Each failing row prints its inputs.
 */
#include "updates/Redirects.h"

#include <gtest/gtest.h>

// Where a redirect leads and whether a check may follow it. The tests' own server speaks plain
// HTTP only, so the rule for an HTTPS endpoint is shown here, as a table.

namespace
{
using quarle::updates::mayFollowRedirect;
using quarle::updates::resolveRedirect;
} // namespace

// A target is followed only when its scheme matches the endpoint's own, compared without case. A
// scheme that only begins with "https", a relative target and an empty endpoint are all refused,
// and an http endpoint refuses an https target.
TEST (Redirects, OnlyTheEndpointsOwnSchemeIsFollowed)
{
    struct Case
    {
        const char* endpoint;
        const char* target;
        bool followed;
    };

    const Case cases[] {
        { "https://quarle.audio/api/updates", "https://cdn.quarle.audio/api/updates", true },
        { "https://quarle.audio/api/updates", "HTTPS://quarle.audio/v2", true },
        { "https://quarle.audio/api/updates", "http://quarle.audio/api/updates", false },
        { "https://quarle.audio/api/updates", "ftp://quarle.audio/updates.json", false },
        { "https://quarle.audio/api/updates", "file:///etc/passwd", false },
        { "https://quarle.audio/api/updates", "javascript:alert(1)", false },
        { "https://quarle.audio/api/updates", "https-evil://quarle.audio/", false },
        { "https://quarle.audio/api/updates", "/relative/path", false },
        { "http://127.0.0.1:8080/api/updates", "http://127.0.0.1:8080/moved", true },
        { "http://127.0.0.1:8080/api/updates", "https://127.0.0.1:8080/moved", false },
        { "", "https://quarle.audio/", false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (mayFollowRedirect (c.endpoint, c.target), c.followed) << c.endpoint << " to " << c.target;
}

// In these rows, "//host" takes the current scheme. "/v2/…" keeps scheme, host and port 8443 but
// drops the current query. "v2" replaces the last segment after "/api/", and "?…" swaps only the
// query. Absolute locations are trimmed and returned whatever their scheme.
TEST (Redirects, ARelativeLocationResolvesAgainstTheCurrentAddress)
{
    const juce::String current ("https://quarle.audio:8443/api/updates?product=Fyr1&platform=linux");

    const std::pair<const char*, const char*> cases[] {
        { "https://cdn.quarle.audio/u", "https://cdn.quarle.audio/u" },
        { "  ftp://quarle.audio/u  ", "ftp://quarle.audio/u" },
        { "//cdn.quarle.audio/u?x=1", "https://cdn.quarle.audio/u?x=1" },
        { "/v2/updates?product=Fyr1", "https://quarle.audio:8443/v2/updates?product=Fyr1" },
        { "v2", "https://quarle.audio:8443/api/v2" },
        { "?product=Fyr2", "https://quarle.audio:8443/api/updates?product=Fyr2" },
    };

    for (const auto& [location, expected] : cases)
        EXPECT_EQ (resolveRedirect (current, location), expected) << location;

    // With no path on the current address, a relative name still gets a separating slash.
    EXPECT_EQ (resolveRedirect ("https://quarle.audio", "updates"), "https://quarle.audio/updates");
}

#pragma once

// Where the update check asks and where the Download button falls back to. Both are build
// settings (FYREL_UPDATE_ENDPOINT and FYREL_MAKER_WEB_SITE in CMake), so a test build, a staging
// build and a release can point elsewhere without a code change.

namespace quarle::updates
{
inline constexpr const char* updateEndpoint = FYREL_UPDATE_ENDPOINT;
inline constexpr const char* makerWebSite = FYREL_MAKER_WEB_SITE;
} // namespace quarle::updates

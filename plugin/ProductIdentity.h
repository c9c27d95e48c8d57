#pragma once

namespace fyrel
{
/** The name the host shows, and the folder that keeps this product's user presets. */
inline constexpr const char* productName = "Fyrel Saturator";

/** Written into every user preset and sent with the update query. */
inline constexpr const char* productCode = "Fyr1";

/** Sent with the update query and compared with the service's answer. */
inline constexpr const char* productVersion = "0.2.12";
} // namespace fyrel

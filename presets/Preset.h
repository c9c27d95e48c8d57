#pragma once

#include <string>
#include <utility>
#include <vector>

namespace quarle::presets
{
/** One user preset in memory: whose it is, its name, and the values it stores.

    Values are normalised parameter values and may be any finite float; keeping them inside 0 to 1
    is the loader's business, so a preset from a future build with wider ranges still reads.
*/
struct Preset
{
    std::string product;
    std::string name;
    std::vector<std::pair<std::string, float>> params;
    std::vector<std::pair<std::string, std::string>> extras;
};
} // namespace quarle::presets

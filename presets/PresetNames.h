#pragma once

#include "presets/Result.h"

#include <string>

namespace quarle::presets
{
/** Every user preset file ends with this; listing also accepts it in upper case. */
inline constexpr const char* fileExtension = ".qlpreset";

/** Checks a name the user typed and produces the one form in which it is stored: spaces trimmed
    from both ends, nothing that would break a line, a file or the reading direction of the menu.
    trimmed is cleared first and receives the name only on success.
*/
Result validateName (const std::string& name, std::string& trimmed);

/** The file name, without extension, under which a preset of that name is kept. Every platform
    must accept it, so characters that some file system refuses become "_", reserved device names
    are disguised and long names are shortened with a hash that keeps them apart.
*/
std::string fileStemFor (const std::string& name);
} // namespace quarle::presets

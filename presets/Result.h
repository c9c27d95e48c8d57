#pragma once

#include <string>
#include <string_view>

namespace quarle::presets
{
/** The outcome of every fallible operation of the preset library: code 0 is success, anything
    else comes with an English sentence that the window can show as it is.
*/
struct Result
{
    int code = 0;
    std::string message;

    bool ok() const noexcept { return code == 0; }
};

/** Every way a preset operation can fail. Each has exactly one code and one sentence, kept in
    one table so that the window and the files never disagree about what a code means.
*/
enum class Failure
{
    nameNotText,
    nameMissing,
    nameHasControlCharacters,
    nameTooLong,
    nameOnlyDots,
    nameNotTrimmed,
    nameNotAFileName,
    noPresetFolder,
    writeFailed,
    renameFailed,
    deleteFailed,
    readFailed,
    fileMissing,
    notThisPluginsPreset,
    fileTooLarge,
    tooManySettings,
    presetTooLarge,
    extraNotSaved,
    fileDamaged,
    notAPreset,
    badProductCode,
    parameterNotSaved,
    otherPlugin,
    newerVersion,
    nameTaken,
    offMessageThread
};

/** The result of a failure. Some sentences name what failed (a parameter id, an extra's key, the
    name of an existing preset); the detail is placed where the sentence expects it.
*/
Result fail (Failure failure, std::string_view detail = {});
} // namespace quarle::presets

/*
 * Maps each Failure to a numeric code and an English sentence through one constant table, with
 * compile-time checks that the rows follow the enumeration. fail builds a Result from a failure's
 * row and places an optional detail between the two halves of its sentence.
 */
#include "presets/Result.h"

#include <array>

namespace quarle::presets
{
namespace
{
// The sentence is split into before and after the detail, so nameTaken can put a name inside its
// quotation marks while every other row leaves after empty.
struct FailureText
{
    Failure failure;
    int code;
    std::string_view before;
    std::string_view after;
};

// Ordered as the enumeration, so that a failure is also its own index into the table.
constexpr std::array<FailureText, 26> failureTable{{
    {Failure::nameNotText, 1, "That name is not valid text.", ""},
    {Failure::nameMissing, 1, "A preset needs a name.", ""},
    {Failure::nameHasControlCharacters, 1, "Preset names cannot contain control characters.", ""},
    {Failure::nameTooLong, 1, "Preset names can be up to 64 characters.", ""},
    {Failure::nameOnlyDots, 1, "Please use letters or numbers in the name.", ""},
    {Failure::nameNotTrimmed, 1, "The name must be trimmed before saving.", ""},
    {Failure::nameNotAFileName, 1, "That name cannot be used as a file name.", ""},
    {Failure::noPresetFolder, 2, "Could not find a place to keep presets.", ""},
    {Failure::writeFailed, 3, "Could not write the preset. Check the presets folder and free space.", ""},
    {Failure::renameFailed, 3, "Could not rename the preset.", ""},
    {Failure::deleteFailed, 3, "Could not delete the preset.", ""},
    {Failure::readFailed, 4, "Could not read the preset.", ""},
    {Failure::fileMissing, 5, "The preset file is missing.", ""},
    {Failure::notThisPluginsPreset, 6, "That is not one of this plugin's presets.", ""},
    {Failure::fileTooLarge, 7, "That file is too large to be a preset.", ""},
    {Failure::tooManySettings, 7, "Too many settings to save.", ""},
    {Failure::presetTooLarge, 7, "The preset is too large to save.", ""},
    {Failure::extraNotSaved, 7, "An extra could not be saved: ", ""},
    {Failure::fileDamaged, 8, "The preset file is damaged.", ""},
    {Failure::notAPreset, 8, "This is not a Quarle preset.", ""},
    {Failure::badProductCode, 8, "Bad product code.", ""},
    {Failure::parameterNotSaved, 8, "A parameter could not be saved: ", ""},
    {Failure::otherPlugin, 9, "This preset belongs to a different plugin.", ""},
    {Failure::newerVersion, 10, "This preset was saved by a newer version of the plugin.", ""},
    {Failure::nameTaken, 11, "A preset called \"", "\" already exists."},
    {Failure::offMessageThread, 13, "Presets must be loaded from the plugin window.", ""},
}};

// Evaluated at compile time, so a row out of place, such as two swapped rows or a missing row left
// value-initialised as nameNotText, stops the build instead of giving a failure another's
// sentence.
constexpr bool tableFollowsEnumeration()
{
    for (std::size_t i = 0; i < failureTable.size(); ++i)
        if (static_cast<std::size_t> (failureTable[i].failure) != i)
            return false;

    return true;
}

static_assert (tableFollowsEnumeration());
// Ties the last enumerator to the table's size of 26, so an enumerator inserted before
// offMessageThread without a row fails the build.
static_assert (static_cast<std::size_t> (Failure::offMessageThread) + 1 == failureTable.size());
} // namespace

Result fail (Failure failure, std::string_view detail)
{
    // A failure is its own row index, which the asserts above make correct: Failure::nameTaken is
    // 24, and row 24 gives code 11.
    const auto& text = failureTable[static_cast<std::size_t> (failure)];

    Result result;
    result.code = text.code;
    result.message.reserve (text.before.size() + detail.size() + text.after.size());
    // With the detail "Warm", nameTaken produces the message: A preset called "Warm" already
    // exists.
    result.message.append (text.before).append (detail).append (text.after);
    return result;
}
} // namespace quarle::presets

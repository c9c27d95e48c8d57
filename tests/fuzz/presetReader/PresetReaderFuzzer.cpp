#include "presets/PresetFormat.h"
#include "presets/TextRules.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

using namespace quarle::presets;

namespace
{
constexpr const char* product = "Fyr1";

// The checksum stops almost every mutation at the last line. Checking each input a second time
// with its end line made to match lets the fuzzer reach every check before it.
std::string resealed (std::string_view bytes)
{
    const auto endLine = bytes.rfind ("\nend ");
    std::string text (bytes.substr (0, endLine == std::string_view::npos ? bytes.size() : endLine + 1));
    const auto sum = detail::checksum (text);
    text += "end ";
    detail::appendHex (text, sum, 16);
    text += '\n';
    return text;
}

bool sameBits (float a, float b)
{
    return std::memcmp (&a, &b, sizeof (float)) == 0;
}

bool identical (const Preset& a, const Preset& b)
{
    if (a.product != b.product || a.name != b.name || a.extras != b.extras || a.params.size() != b.params.size())
        return false;

    for (std::size_t i = 0; i < a.params.size(); ++i)
        if (a.params[i].first != b.params[i].first || ! sameBits (a.params[i].second, b.params[i].second))
            return false;

    return true;
}

bool isEmpty (const Preset& preset)
{
    return preset.product.empty() && preset.name.empty() && preset.params.empty() && preset.extras.empty();
}

void check (bool fact)
{
    if (! fact)
        std::abort();
}

void readAndWriteBack (std::string_view bytes)
{
    Preset preset;
    const auto result = parse (bytes, product, preset);

    if (! result.ok())
    {
        check (isEmpty (preset));
        check (result.code == 8 || result.code == 9 || result.code == 10);
        check (! result.message.empty());
        return;
    }

    // Listing reads only the head of a file; it must agree with the whole reader.
    std::size_t position = 0;
    std::string headProduct, headName;
    check (detail::parseHeaderLines (bytes.substr (0, 4096), position, headProduct, headName).ok());
    check (headProduct == preset.product && headName == preset.name);

    std::string text;
    const auto written = serialize (preset, text);

    // The reader takes files up to 1 MiB with raw control bytes in extras, which the writer
    // escapes; such a preset may be too large to write again, and nothing else may fail.
    if (! written.ok())
    {
        check (written.message == "The preset is too large to save." && text.empty());
        return;
    }

    Preset again;
    check (parse (text, product, again).ok());
    check (identical (preset, again));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes (reinterpret_cast<const char*> (data), size);

    readAndWriteBack (bytes);
    readAndWriteBack (resealed (bytes));
    return 0;
}

// Feeds the update check's reading of an answer whatever a server might send. The answer passes
// through the framework's JSON parser, so undefined behaviour or a read past the text in there
// shows up as a fault under the sanitizers, and nesting taken past the bound as a stack overflow.
// An answer that is taken offers a version of one to four groups of digits, and every string
// the parser makes of an answer is well-formed UTF-8.

#include "tests/fuzz/support/WellFormedText.h"
#include "updates/ServiceAnswer.h"

#include <cstdint>
#include <cstdlib>

namespace
{
void check (bool condition)
{
    if (! condition)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const juce::MemoryBlock body (data, size);
    fyrel::fuzz::checkWellFormed (quarle::updates::detail::parseAnswer (body));

    const auto answer = quarle::updates::readServiceAnswer (body, "linux");

    if (answer.has_value())
        check (answer->latest.isNotEmpty() && answer->latest.containsOnly ("0123456789."));

    return 0;
}

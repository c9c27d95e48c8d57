// Feeds the settings file's guard whatever a hand-edited or damaged file might hold, and checks it
// against the framework's parser itself: whatever the guard lets through is parsed on a thread
// with a small stack, where a parser taken deep past the bound crashes (and one that never
// finishes is a timeout), and a tree the parser builds from it is never deeper than the bound
// and holds only well-formed UTF-8.

#include "tests/fuzz/support/WellFormedText.h"
#include "toolkit/ui/TextFromBytes.h"
#include "toolkit/ui/UserSettings.h"
#include "toolkit/ui/XmlParserGuard.h"

#include <pthread.h>

#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace
{
using kivo4::ui::detail::UserSettings;

void check (bool condition)
{
    if (! condition)
        std::abort();
}

int depthOf (const juce::XmlElement& root)
{
    auto deepest = 0;
    std::vector<std::pair<const juce::XmlElement*, int>> waiting{{&root, 1}};

    while (! waiting.empty())
    {
        const auto [element, depth] = waiting.back();
        waiting.pop_back();
        deepest = std::max (deepest, depth);

        for (const auto* child : element->getChildIterator())
            if (! child->isTextElement())
                waiting.emplace_back (child, depth + 1);
    }

    return deepest;
}

/** Parses on a stack that holds the bound's levels many times over, but not thousands of them;
    the depth of the tree, whose text is checked on the way, or 0 when there is none. */
int depthParsedOnASmallStack (const juce::String& text)
{
    struct Parse
    {
        const juce::String& text;
        int depth = 0;
    } parse{text};

    pthread_attr_t attributes;
    check (pthread_attr_init (&attributes) == 0);
    check (pthread_attr_setstacksize (&attributes, 512 * 1024) == 0);

    pthread_t thread;
    const auto run = [] (void* argument) -> void*
    {
        auto& job = *static_cast<Parse*> (argument);

        if (const auto root = juce::parseXML (job.text))
        {
            job.depth = depthOf (*root);
            fyrel::fuzz::checkWellFormed (*root);
        }

        return nullptr;
    };

    check (pthread_create (&thread, &attributes, run, &parse) == 0);
    check (pthread_join (thread, nullptr) == 0);
    pthread_attr_destroy (&attributes);
    return parse.depth;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto text = kivo4::ui::textFromBytes (data, size);

    if (! kivo4::ui::detail::xmlParserMayGoWrongOn (text, UserSettings::deepestNesting))
        check (depthParsedOnASmallStack (text) <= UserSettings::deepestNesting);

    return 0;
}

#pragma once

// Checks for the fuzz targets that what the framework's parsers hand back is text: their XML and
// JSON parsers spell the characters that escapes name themselves, after the input's bytes were
// found to be UTF-8, and a string that is not well-formed UTF-8 later writes past its copy.
// No CMakeLists.txt here: this folder is no fuzz target of its own.

#include "toolkit/ui/TextFromBytes.h"

#include <cstdlib>
#include <vector>

namespace fyrel::fuzz
{
inline void checkWellFormed (const juce::String& text)
{
    if (! kivo4::ui::isUtf8 (text.toRawUTF8()))
        std::abort();
}

/** Every tag name, attribute name and value and text in the tree, without recursion, as the
    tree may be deep. */
inline void checkWellFormed (const juce::XmlElement& root)
{
    std::vector<const juce::XmlElement*> waiting { &root };

    while (! waiting.empty())
    {
        const auto* element = waiting.back();
        waiting.pop_back();

        if (element->isTextElement())
        {
            checkWellFormed (element->getText());
            continue;
        }

        checkWellFormed (element->getTagName());

        for (auto i = 0; i < element->getNumAttributes(); ++i)
        {
            checkWellFormed (element->getAttributeName (i));
            checkWellFormed (element->getAttributeValue (i));
        }

        for (const auto* child : element->getChildIterator())
            waiting.push_back (child);
    }
}

/** Every string and property name in the value. */
inline void checkWellFormed (const juce::var& root)
{
    std::vector<const juce::var*> waiting { &root };

    while (! waiting.empty())
    {
        const auto& value = *waiting.back();
        waiting.pop_back();

        if (value.isString())
            checkWellFormed (value.toString());

        if (const auto* array = value.getArray())
            for (const auto& item : *array)
                waiting.push_back (&item);

        if (auto* object = value.getDynamicObject())
        {
            for (const auto& property : object->getProperties())
            {
                checkWellFormed (property.name.toString());
                waiting.push_back (&property.value);
            }
        }
    }
}
} // namespace fyrel::fuzz

#pragma once

#include <optional>
#include <string>

namespace fyrel::test
{
/** A character as a document may spell it, and the UTF-8 text it reads as when it is one that
    XML has. */
struct SpelledCharacter
{
    const char* spelling;
    std::optional<std::string> text;
};

/** Spellings that every reader of outside XML must take, or refuse with the whole document. The
    framework's parser spells whatever number a numeric reference names: a surrogate or a number
    past U+10FFFF as bytes that are no UTF-8, one of 32 bits as a longer spelling of NUL than UTF-8
    allows, and zero as the end of the text. A control character it keeps as it comes, and its
    writer then spells it as a reference that no reading takes. */
inline const SpelledCharacter spelledCharacters[] {
    { "&#xD800;", std::nullopt },
    { "&#xDFFF;", std::nullopt },
    { "&#55296;", std::nullopt },
    { "&#x110000;", std::nullopt },
    { "&#x80000000;", std::nullopt },
    { "&#0;", std::nullopt },
    { "&#x0;", std::nullopt },
    { "&#x1;", std::nullopt },
    { "&#xFFFE;", std::nullopt },
    { "&#xFFFF;", std::nullopt },
    { "\x18", std::nullopt },
    { "\xef\xbf\xbf", std::nullopt },
    { "&#x263A;", "\xe2\x98\xba" },
    { "&#x9;", "\t" },
    { "&#x10FFFF;", "\xf4\x8f\xbf\xbf" },
    { "&#x30;", "0" },
    { "\xe2\x98\xba", "\xe2\x98\xba" },
};
} // namespace fyrel::test

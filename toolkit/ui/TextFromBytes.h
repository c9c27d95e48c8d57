#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <optional>
#include <string_view>

/** The one way in for text that arrives as bytes from outside: a file, a host, the network, the
    environment.

    The framework's text reading trusts its input in two ways that such bytes break. Its reading of
    a file's bytes skips a UTF-8 byte-order mark and then looks at the character after it, even
    when there is none, one byte past the data. And its UTF-8 strings hold whatever it was handed:
    a string made from a longer spelling of a character than UTF-8 allows is later copied into room
    sized by the short spelling, past the end of the copy. So the text these give is only ever
    well-formed UTF-8, and no byte past the data is read to make it. */
namespace kivo4::ui
{
/** Decodes the UTF-8 sequence that starts at the position. Returns its length in bytes, or 0 when
    the bytes there do not form one well-formed sequence (overlong forms, surrogates and values
    above U+10FFFF included). */
std::size_t decodeUtf8 (std::string_view bytes, std::size_t position, char32_t& codePoint) noexcept;

/** Whether the bytes are UTF-8 as RFC 3629 has it, from the first to the last. */
bool isUtf8 (std::string_view bytes) noexcept;

/** The text of bytes that must be UTF-8, without a byte-order mark that leads them; nothing when
    they are not UTF-8, or are more than an int counts. A NUL byte ends the text, as it ends every
    text of the framework's. */
std::optional<juce::String> utf8TextFromBytes (const void* data, std::size_t size);

/** The text of bytes read as the framework reads a file's: UTF-16 after its byte-order mark,
    UTF-8 with or without one, and anything else, a byte a character, as Windows-1252. Empty when
    there is nothing, or nothing after the mark, or more than an int counts. */
juce::String textFromBytes (const void* data, std::size_t size);
} // namespace kivo4::ui

#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace quarle::updates
{
/** What a check takes from the update service's answer, each trimmed. */
struct ServiceAnswer
{
    juce::String latest, page, download;
};

/** Reads the body of a 200 answer. Nothing when it is no answer at all: not UTF-8 text, nested
    deeper than the service ever nests, holding a number the framework's parser cannot build (a
    whole part of more than 18 digits, an exponent of more than 9, a minus sign without a digit
    after it), not a JSON object, or offering no version.

    A pair of \u escapes of the two halves of a UTF-16 pair, high then low, reads as the one
    character it names, as JSON has it; an escaped half that is not part of such a pair reads as
    U+FFFD. (The framework's parser would spell each half on its own, as no character.)

    The offered version is the first of "latest", the platform's own "<platform>Version" and
    "version" whose text is not empty. It counts only when it is a string, or a number, whose text
    (trimmed) is a version: one to four groups of decimal digits separated by single dots, at most
    32 characters. A number's text is the framework's text of its value, not the digits the answer
    spelled it with: 0.30 offers 0.3 and 1e2 offers 100.0. A service that means a version sends a
    string. */
std::optional<ServiceAnswer> readServiceAnswer (const juce::MemoryBlock& body, const char* platformWord);

namespace detail
{
/** The body as the framework's JSON parser reads it once escaped pairs are joined, or void when it
    is not UTF-8 or holds what that parser would go wrong on (see readServiceAnswer). */
juce::var parseAnswer (const juce::MemoryBlock& body);
} // namespace detail
} // namespace quarle::updates

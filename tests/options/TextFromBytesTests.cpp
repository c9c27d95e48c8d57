#include "toolkit/ui/TextFromBytes.h"

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <string>

namespace
{
using kivo4::ui::textFromBytes;
using kivo4::ui::utf8TextFromBytes;

juce::String utf8 (const char* text)
{
    return juce::String (juce::CharPointer_UTF8 (text));
}

/** The bytes in a block of their own size, so that a sanitizer sees a read past them. */
std::unique_ptr<char[]> exactCopy (const std::string& bytes)
{
    auto copy = std::make_unique<char[]> (bytes.size());
    std::copy (bytes.begin(), bytes.end(), copy.get());
    return copy;
}

struct Case
{
    const char* what;
    std::string bytes;
    juce::String text;
    bool isUtf8;
};

const Case cases[] {
    { "nothing", "", "", true },
    { "only a UTF-8 mark", "\xef\xbb\xbf", "", true },
    { "a UTF-8 mark and text", "\xef\xbb\xbf" "abc", "abc", true },
    { "two UTF-8 marks: the second is text", "\xef\xbb\xbf\xef\xbb\xbf" "a", utf8 ("\xef\xbb\xbf" "a"), true },
    { "one character", "a", "a", true },
    { "UTF-8", "Gr\xc3\xbc\xc3\x9f" "e \xf0\x9f\x8e\x9b", utf8 ("Gr\xc3\xbc\xc3\x9f" "e \xf0\x9f\x8e\x9b"), true },
    { "a NUL ends the text", std::string ("ab\0cd", 5), "ab", true },
    { "a NUL before bytes that are not UTF-8", std::string ("ab\0\xff", 4), "ab", true },
    { "Windows-1252", "caf\xe9 \x80", utf8 ("caf\xc3\xa9 \xe2\x82\xac"), false },
    { "one byte of Windows-1252", "\xe9", utf8 ("\xc3\xa9"), false },
    { "a UTF-8 mark before Windows-1252", "\xef\xbb\xbf" "caf\xe9", utf8 ("caf\xc3\xa9"), false },
    { "a cut UTF-8 sequence", "ab\xe2\x82", utf8 ("ab\xc3\xa2\xe2\x80\x9a"), false },
    // The framework takes these for UTF-8 and later copies them into too little room.
    { "a longer spelling of A", "\xc1\x81", utf8 ("\xc3\x81\x07"), false },
    { "a longer spelling of NUL", "a\xc0\x80z", utf8 ("a\xc3\x80\xe2\x82\xacz"), false },
    { "a surrogate spelled in UTF-8", "\xed\xa0\x80", utf8 ("\xc3\xad\xc2\xa0\xe2\x82\xac"), false },
    { "only a UTF-16 mark", "\xff\xfe", "", false },
    { "UTF-16, little end first", std::string ("\xff\xfeh\0i\0", 6), "hi", false },
    { "UTF-16, big end first, with an odd last byte", std::string ("\xfe\xff\0h\0i\0", 7), "hi", false },
    { "UTF-16 with a pair of surrogates", std::string ("\xff\xfe\x3c\xd8\x9b\xdf", 6), utf8 ("\xf0\x9f\x8e\x9b"), false },
    { "UTF-16 with a surrogate alone", std::string ("\xff\xfe\x3c\xd8" "a\0", 6), utf8 ("\xef\xbf\xbd" "a"), false },
    { "UTF-16 ending in a surrogate alone", std::string ("\xfe\xff\xd8\x3c", 4), utf8 ("\xef\xbf\xbd"), false },
};

TEST (TextFromBytes, EachEncodingReadsAsTheFrameworkReadsAFileButOnlyAsWellFormedText)
{
    for (const auto& c : cases)
    {
        const auto copy = exactCopy (c.bytes);
        const auto text = textFromBytes (copy.get(), c.bytes.size());
        EXPECT_EQ (text, c.text) << c.what;

        // Text the framework copies by its characters keeps every byte inside its room.
        EXPECT_EQ (juce::String (text.getCharPointer()), c.text) << c.what;
        EXPECT_TRUE (kivo4::ui::isUtf8 (text.toStdString())) << c.what;
    }
}

TEST (TextFromBytes, Utf8TextIsReadOnlyFromUtf8)
{
    for (const auto& c : cases)
    {
        const auto copy = exactCopy (c.bytes);
        const auto text = utf8TextFromBytes (copy.get(), c.bytes.size());
        ASSERT_EQ (text.has_value(), c.isUtf8) << c.what;

        if (text.has_value())
        {
            EXPECT_EQ (*text, c.text) << c.what;
        }
    }
}

/** Bytes that really are there, as many as asked, of which only the pages written to take memory:
    the rest read as zeros. */
class MappedBytes
{
public:
    explicit MappedBytes (std::size_t sizeToMap)
        : size (sizeToMap),
          data (mmap (nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0))
    {
    }

    ~MappedBytes()
    {
        if (data != MAP_FAILED)
            munmap (data, size);
    }

    MappedBytes (const MappedBytes&) = delete;
    MappedBytes& operator= (const MappedBytes&) = delete;

    const std::size_t size;
    void* const data;
};

TEST (TextFromBytes, BytesBeyondWhatAnIntCountsGiveNoText)
{
    // The zeros after the text end it at once, so a reading that let the size through would give
    // the text and touch one page.
    const auto mapped = MappedBytes (static_cast<std::size_t> (INT_MAX) + 1);
    ASSERT_NE (mapped.data, MAP_FAILED) << std::strerror (errno);
    std::memcpy (mapped.data, "ab", 2);

    const struct
    {
        std::size_t size;
        juce::String text;
    } sizes[] { { static_cast<std::size_t> (INT_MAX), "ab" }, { mapped.size, "" } };

    for (const auto& s : sizes)
    {
        EXPECT_EQ (textFromBytes (mapped.data, s.size), s.text) << s.size;

        const auto utf8Text = utf8TextFromBytes (mapped.data, s.size);
        EXPECT_EQ (utf8Text.has_value(), s.text.isNotEmpty()) << s.size;
        EXPECT_EQ (utf8Text.value_or (""), s.text) << s.size;
    }
}
} // namespace

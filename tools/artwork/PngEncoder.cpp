/*
 * Encodes a JUCE image as an 8-bit RGBA PNG. encodePng unpremultiplies each pixel into a byte row,
 * and filterRow filters that row against the raw row above it. The filtered stream is then
 * deflated in one piece, and writeChunk frames the header, data and end chunks after the
 * signature. Rows must be handled top to bottom, because each filter reads the unfiltered previous
 * row.
 */
#include "PngEncoder.h"

#include <array>
#include <cstdlib>

namespace fyrel::artwork
{
namespace
{
// Table-driven CRC, built once on first call. Passing a previous result as crc continues a running
// checksum; the default of 0 starts a new one.
std::uint32_t crcOf (const juce::uint8* data, size_t size, std::uint32_t crc = 0)
{
    static const auto table = []
    {
        std::array<std::uint32_t, 256> t{};

        for (std::uint32_t n = 0; n < 256; ++n)
        {
            auto c = n;

            for (int k = 0; k < 8; ++k)
                c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;

            t[n] = c;
        }

        return t;
    }();

    crc = ~crc;

    for (size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);

    return ~crc;
}

void writeBigEndian (juce::MemoryOutputStream& out, std::uint32_t value)
{
    out.writeIntBigEndian ((int) value);
}

void writeChunk (juce::MemoryOutputStream& out, const char* type, const juce::MemoryBlock& body)
{
    juce::MemoryBlock typed (type, 4);
    typed.append (body.getData(), body.getSize());

    // The length field counts only the body, while the CRC covers the four type bytes plus the
    // body.
    writeBigEndian (out, (std::uint32_t) body.getSize());
    out.write (typed.getData(), typed.getSize());
    writeBigEndian (out, crcOf (static_cast<const juce::uint8*> (typed.getData()), typed.getSize()));
}

int paeth (int a, int b, int c) noexcept
{
    const auto p = a + b - c;
    const auto pa = std::abs (p - a);
    const auto pb = std::abs (p - b);
    const auto pc = std::abs (p - c);
    // Ties go to a, then b, then c, which is the order PNG decoders use, so the prediction matches
    // on decode.
    return pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
}

/** The row filtered with each of PNG's five filters; the one whose bytes, read as signed, sum
    smallest is kept. */
void filterRow (const std::vector<juce::uint8>& row, const std::vector<juce::uint8>& above, std::vector<juce::uint8>& out)
{
    constexpr int bytesPerPixel = 4;
    const auto width = row.size();
    std::vector<juce::uint8> trial (width);
    std::vector<juce::uint8> best;
    long bestSum = -1;
    juce::uint8 bestType = 0;

    for (juce::uint8 type = 0; type < 5; ++type)
    {
        long sum = 0;

        for (size_t i = 0; i < width; ++i)
        {
            const int a = i >= bytesPerPixel ? row[i - bytesPerPixel] : 0;
            const int b = above[i];
            const int c = i >= bytesPerPixel ? above[i - bytesPerPixel] : 0;
            const int predicted = type == 0 ? 0 : type == 1 ? a
                                              : type == 2   ? b
                                              : type == 3   ? (a + b) / 2
                                                            : paeth (a, b, c);
            trial[i] = (juce::uint8) ((row[i] - predicted) & 0xFF);
            // Treats each byte as signed and takes its magnitude, so 255 counts as 1 and 0 counts
            // as 0. Rows near zero score lowest.
            sum += std::min<int> (trial[i], 256 - trial[i]);
        }

        // The comparison is strict, so on a tie the lower filter number wins.
        if (bestSum < 0 || sum < bestSum)
        {
            bestSum = sum;
            bestType = type;
            best = trial;
        }
    }

    out.push_back (bestType);
    out.insert (out.end(), best.begin(), best.end());
}
} // namespace

juce::MemoryBlock encodePng (const juce::Image& image)
{
    const auto width = image.getWidth();
    const auto height = image.getHeight();
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);

    std::vector<juce::uint8> filtered;
    // The first row is filtered against this all-zero row, which is how PNG treats the row above
    // the top.
    std::vector<juce::uint8> above ((size_t) width * 4, 0);
    std::vector<juce::uint8> row ((size_t) width * 4);

    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            auto pixel = *reinterpret_cast<const juce::PixelARGB*> (pixels.getPixelPointer (x, y));
            // JUCE stores ARGB pixels premultiplied, and PNG expects straight alpha.
            pixel.unpremultiply();
            const auto i = (size_t) x * 4;
            row[i] = pixel.getRed();
            row[i + 1] = pixel.getGreen();
            row[i + 2] = pixel.getBlue();
            row[i + 3] = pixel.getAlpha();
        }

        filterRow (row, above, filtered);
        // above now holds this row's raw bytes for the next row to predict from; row is
        // overwritten on the next pass.
        std::swap (row, above);
    }

    juce::MemoryBlock compressed;
    {
        juce::MemoryOutputStream sink (compressed, false);
        juce::GZIPCompressorOutputStream zlib (sink, 9);
        zlib.write (filtered.data(), filtered.size());
    }

    juce::MemoryOutputStream header;
    writeBigEndian (header, (std::uint32_t) width);
    writeBigEndian (header, (std::uint32_t) height);
    const juce::uint8 format[]{8, 6, 0, 0, 0}; // 8 bits, RGBA, deflate, adaptive filters, no interlace
    header.write (format, sizeof (format));

    juce::MemoryOutputStream out;
    const juce::uint8 signature[]{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    out.write (signature, sizeof (signature));
    writeChunk (out, "IHDR", header.getMemoryBlock());
    writeChunk (out, "IDAT", compressed);
    writeChunk (out, "IEND", {});
    return out.getMemoryBlock();
}
} // namespace fyrel::artwork

// Every output bit of the engine, pinned down: thousands of blocks of a deterministic signal, at
// every rate the oversampling order changes over, mono, stereo and mono-into-stereo, odd and
// oversized blocks, steady and moving parameters, each hashed block by block and compared with
// the hashes recorded in EngineGoldenHashes.txt. Any change to the engine's arithmetic, however
// small, changes a hash; a speed-up has to leave them all alone.
//
// The recorded hashes come from the engine as it stood before its speed work. To record them
// again (only ever on purpose, when the sound is meant to change), run
//     FYREL_RECORD_ENGINE_GOLDEN=1 build/tests/engine/FyrelEngineTests --gtest_filter='GoldenOutput.*'
// which rewrites the file in the source tree.

#include "engine/FyrelEngine.h"
#include "engine/Shaper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{
enum class Layout
{
    mono,            // one channel in, one out
    stereo,          // two in, two out
    monoIntoStereo,  // one in, spread to two
    stereoWithExtra, // two processed, a third left alone
};

enum class Movement
{
    defaults,   // the parameters as the plug-in opens
    hotSteady,  // hard drive, tilted, half wet, trims in use
    sweeping,   // drive, tone, mix, output and incal change on every block
    switching,  // AUTO and POWER toggle while the knobs jump
    driveEdges, // drive jumps between 0, the second-stage threshold and 100 %
};

struct GoldenCase
{
    double rate;
    Layout layout;
    Movement movement;
    int maxBlock;
};

const double rates[] { 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 };

const char* layoutName (Layout layout)
{
    switch (layout)
    {
        case Layout::mono: return "mono";
        case Layout::stereo: return "stereo";
        case Layout::monoIntoStereo: return "monoIntoStereo";
        case Layout::stereoWithExtra: return "stereoWithExtra";
    }

    return "?";
}

const char* movementName (Movement movement)
{
    switch (movement)
    {
        case Movement::defaults: return "defaults";
        case Movement::hotSteady: return "hotSteady";
        case Movement::sweeping: return "sweeping";
        case Movement::switching: return "switching";
        case Movement::driveEdges: return "driveEdges";
    }

    return "?";
}

std::string caseName (const GoldenCase& c)
{
    return std::to_string (static_cast<int> (c.rate)) + "/" + layoutName (c.layout) + "/" + movementName (c.movement) + "/"
           + std::to_string (c.maxBlock);
}

std::vector<GoldenCase> allCases()
{
    std::vector<GoldenCase> cases;
    const Layout layouts[] { Layout::mono, Layout::stereo, Layout::monoIntoStereo, Layout::stereoWithExtra };
    const Movement movements[] { Movement::defaults, Movement::hotSteady, Movement::sweeping, Movement::switching, Movement::driveEdges };

    for (const auto rate : rates)
        for (const auto layout : layouts)
            for (const auto movement : movements)
            {
                // Largest blocks that are odd, tiny and ordinary, so chunks split at many places.
                const auto index = static_cast<int> (cases.size());
                const int maxBlocks[] { 512, 333, 17, 1024 };
                cases.push_back ({ rate, layout, movement, maxBlocks[index % 4] });
            }

    return cases;
}

fyrel::ParameterValues parametersFor (Movement movement, int block)
{
    fyrel::ParameterValues v;
    const auto phase = static_cast<float> (block % 97) / 97.0f;
    const auto sweep = phase < 0.5f ? 2.0f * phase : 2.0f - 2.0f * phase;

    switch (movement)
    {
        case Movement::defaults:
            break;

        case Movement::hotSteady:
            v = { 85.0f, 4.5f, 60.0f, 3.0f, 6.0f, 1.0f, 1.0f };
            break;

        case Movement::sweeping:
            v = { 100.0f * sweep, -6.0f + 12.0f * sweep, 30.0f + 70.0f * sweep, -12.0f + 20.0f * sweep, 9.0f - 18.0f * sweep, 1.0f, 1.0f };
            break;

        case Movement::switching:
        {
            const float drives[] { 10.0f, 65.0f, 100.0f, 40.0f };
            v.drive = drives[(block / 11) % 4];
            v.tone = (block / 7) % 2 == 0 ? 0.0f : -3.0f;
            v.mix = (block / 13) % 3 == 0 ? 0.0f : 100.0f;
            v.output = (block / 5) % 2 == 0 ? 0.0f : -2.5f;
            v.autoOn = (block / 9) % 2 == 0 ? 1.0f : 0.0f;
            v.power = (block / 23) % 4 == 3 ? 0.0f : 1.0f;
            break;
        }

        case Movement::driveEdges:
        {
            const float drives[] { 0.0f, 55.0f, 100.0f, 0.0001f, 54.9f, 20.0f };
            v.drive = drives[(block / 6) % 6];
            v.incal = (block / 17) % 2 == 0 ? 12.0f : -12.0f;
            break;
        }
    }

    return v;
}

/** A signal that wanders through everything the engine treats differently: silence (the
    calibration gate shut), quiet and loud noise, tones, overdriven peaks beyond the shaper's
    knee, huge finite samples, subnormals and non-finite samples. The same on every run. */
class TestSignal
{
public:
    explicit TestSignal (int seed) : random (seed) {}

    float next (int channel)
    {
        if (channel == 0)
            advance();

        const auto noise = 2.0f * random.nextFloat() - 1.0f;
        const auto tone = static_cast<float> (std::sin (phase + 0.7 * channel));

        switch (segment)
        {
            case 0: return 0.0f;
            case 1: return 0.001f * noise;
            case 2: return 0.3f * tone + 0.05f * noise;
            case 3: return 0.6f * noise;
            case 4: return 3.0f * tone * (channel == 0 ? 1.0f : 0.5f);
            case 5: return position % 101 == 0 ? 3.0e37f * noise : 0.2f * noise;
            case 6: return position % 3 == 0 ? std::numeric_limits<float>::denorm_min() * 7.0f : 0.0f;
            case 7:
            {
                const float bad[] { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                    -std::numeric_limits<float>::infinity() };
                return position % 53 == 0 ? bad[(position / 53) % 3] : 0.4f * noise;
            }
            default: return 0.25f * tone;
        }
    }

private:
    void advance()
    {
        phase += 0.031 + 0.0000003 * static_cast<double> (position % 20000);

        if (++position >= segmentEnd)
        {
            segment = random.nextInt (9);
            segmentEnd = position + 500 + random.nextInt (9000);
        }
    }

    juce::Random random;
    double phase = 0.0;
    int position = 0;
    int segment = 2;
    int segmentEnd = 6000;
};

/** FNV-1a, 64 bits, over raw bytes. */
struct Hash
{
    std::uint64_t value = 14695981039346656037ull;

    void add (const void* data, size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*> (data);

        for (size_t i = 0; i < size; ++i)
        {
            value ^= bytes[i];
            value *= 1099511628211ull;
        }
    }

    void add (float f) { add (&f, sizeof f); }
};

constexpr int blocksPerCase = 360;

/** Runs one case and returns the hash of every block's output samples, dry peak and residual
    ratio, in order. */
std::uint64_t runCase (const GoldenCase& c)
{
    const juce::ScopedNoDenormals noDenormals; // as the processor runs the engine

    const auto bufferChannels = c.layout == Layout::mono ? 1 : (c.layout == Layout::stereoWithExtra ? 3 : 2);
    const auto inputChannels = c.layout == Layout::mono || c.layout == Layout::monoIntoStereo ? 1 : 2;

    fyrel::FyrelEngine engine;
    engine.prepare (c.rate, c.maxBlock);

    TestSignal signal (static_cast<int> (c.rate) + c.maxBlock);
    juce::Random sizes (7);
    juce::AudioBuffer<float> buffer (bufferChannels, 4 * c.maxBlock + 1);
    Hash hash;

    for (int block = 0; block < blocksPerCase; ++block)
    {
        // Mostly blocks up to the prepared size, sometimes several times larger, sometimes empty.
        const auto pick = sizes.nextInt (20);
        const auto numSamples = pick == 0 ? 0 : (pick == 1 ? 1 + sizes.nextInt (4 * c.maxBlock) : 1 + sizes.nextInt (c.maxBlock));

        buffer.setSize (bufferChannels, numSamples, false, false, true);

        for (int i = 0; i < numSamples; ++i)
            for (int ch = 0; ch < bufferChannels; ++ch)
                buffer.setSample (ch, i, ch < inputChannels || ch == 2 ? signal.next (ch) : 0.0f);

        // A host that prepares again at the same rate halfway through keeps the calibration.
        if (block == blocksPerCase / 2)
            engine.prepare (c.rate, c.maxBlock);

        engine.process (buffer, inputChannels, parametersFor (c.movement, block));

        for (int ch = 0; ch < bufferChannels; ++ch)
            hash.add (buffer.getReadPointer (ch), static_cast<size_t> (numSamples) * sizeof (float));

        hash.add (engine.blockDryPeak);
        hash.add (engine.blockResidualRatio);
    }

    return hash.value;
}

juce::File goldenFile()
{
    const auto* source = std::getenv ("FYREL_SOURCE_DIR");
    return juce::File (source != nullptr ? source : "").getChildFile ("tests/engine/EngineGoldenHashes.txt");
}

std::map<std::string, std::string> readGolden (const juce::File& file)
{
    std::map<std::string, std::string> golden;
    std::ifstream in (file.getFullPathName().toStdString());
    std::string line;

    while (std::getline (in, line))
    {
        if (line.empty() || line[0] == '#')
            continue;

        std::istringstream fields (line);
        std::string name, hash;

        if (fields >> name >> hash)
            golden[name] = hash;
    }

    return golden;
}

std::string hex (std::uint64_t value)
{
    char text[17];
    std::snprintf (text, sizeof text, "%016llx", static_cast<unsigned long long> (value));
    return text;
}

void expectEveryCaseMatchesTheRecording()
{
    const auto file = goldenFile();
    const auto cases = allCases();
    const auto golden = readGolden (file);
    ASSERT_EQ (golden.size(), cases.size()) << "missing or stale " << file.getFullPathName();

    for (const auto& c : cases)
    {
        const auto name = caseName (c);
        const auto found = golden.find (name);
        ASSERT_NE (found, golden.end()) << name;
        EXPECT_EQ (hex (runCase (c)), found->second) << name;
    }
}

/** Runs the shaper's portable build for as long as it lives, whatever the processor offers. */
struct PortableShaper
{
    PortableShaper() { fyrel::shaperRunsAvx = false; }
    ~PortableShaper() { fyrel::shaperRunsAvx = before; }

    const bool before = fyrel::shaperRunsAvx;
};
} // namespace

TEST (GoldenOutput, EveryBlockMatchesTheRecordedEngineBitForBit)
{
    if (std::getenv ("FYREL_RECORD_ENGINE_GOLDEN") != nullptr)
    {
        const auto file = goldenFile();
        const auto cases = allCases();
        std::ofstream out (file.getFullPathName().toStdString());
        out << "# FNV-1a 64 of every output block, dry peak and residual ratio, per case\n"
               "# (rate/layout/movement/largest block), recorded by GoldenOutputTests.cpp with\n"
               "# FYREL_RECORD_ENGINE_GOLDEN=1. Record again only for a change that is meant to\n"
               "# change the sound, and say which cases it changed.\n";

        for (const auto& c : cases)
            out << caseName (c) << ' ' << hex (runCase (c)) << '\n';

        GTEST_SKIP() << "recorded " << cases.size() << " cases into " << file.getFullPathName();
    }

    expectEveryCaseMatchesTheRecording();
}

// On a processor with AVX the test above runs the shaper's AVX build; this one runs the build
// every x86-64 processor has, which must give the very same bits.
TEST (GoldenOutput, PortableShaperBuildMatchesTheRecordingToo)
{
    const PortableShaper portable;
    expectEveryCaseMatchesTheRecording();
}
